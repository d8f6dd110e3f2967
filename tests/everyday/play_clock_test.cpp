// SPDX-License-Identifier: MIT
// The play clock, which the stars are earned against, counts only the seconds a child plays: not
// while "How to play" is open, not under a popup, not while the corner menu is open.

#include "engine/core/Time.h"
#include "games/fruitslice/StopwatchScript.h"
#include "menu/MenuManager.h"
#include "tests/everyday/CommandLinePlay.h"

namespace md::test {
namespace {

class PlayClock : public CommandLinePlay, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlayClock, StartsWhenTheInstructionsCloseAndStandsStillUnderAPopup) {
    Begin(GetParam(), "4");
    ASSERT_TRUE(At("Canvas/PopUps/PopUpTutorial")["activeInHierarchy"]);
    Wait(5);  // a grown-up reads "How to play" aloud
    EXPECT_EQ(StopwatchScript::finishTime, 0);

    CloseTutorial();
    Wait(2);
    const int played = StopwatchScript::finishTime;
    EXPECT_GE(played, 2);
    EXPECT_LE(played, 4);

    MenuManager::OfCanvas().ShowPopUpMessage("Message", "Go back to shopping, there are still some items on the list");
    Wait(3);
    EXPECT_EQ(StopwatchScript::finishTime, played) << "a popup covers the play";
}

INSTANTIATE_TEST_SUITE_P(EverydayGames, PlayClock,
                         ::testing::Values("MiniGameShopping", "MiniGameFoodMaker", "MiniGameCleanUp", "MiniGameClassification"));

// The corner menu (replay, home) holds the play as the pause button does, and gives it back.
struct CornerMenuCase {
    const char* scene;
    const char* prefs;         // the instructions already seen
    const char* clockLabel;    // what the clock shows
};

class CornerMenu : public CommandLinePlay, public ::testing::WithParamInterface<CornerMenuCase> {
protected:
    std::string Clock() const { return At(GetParam().clockLabel)["text"]; }
    void ToggleMenu() { Tap(OnScreen("Canvas/MenuButtons/Toggle/ButtonMenu"), 0.5); }
};

TEST_P(CornerMenu, OpenItHoldsThePlayAndClosedItResumes) {
    dir.Write("prefs.json", GetParam().prefs);
    Begin(GetParam().scene, "6");
    const auto* prompt = DumpObject(dump, "Canvas/PopUps/TapScreenToStart");
    if (prompt && (*prompt)["activeInHierarchy"]) Tap(OnScreen("Canvas/PopUps/TapScreenToStart"), 0.5);
    Wait(2.2);
    dump = DumpState();

    ToggleMenu();
    EXPECT_EQ(At("Canvas/MenuButtons")["state"], "MenuButtonsOpen");
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(MenuManager::gamePaused);
    const std::string held = Clock();
    Wait(3);
    dump = DumpState();
    EXPECT_EQ(Clock(), held);

    EXPECT_TRUE(At("Canvas/MenuShield")["activeInHierarchy"]) << "the held play takes no touch";

    Tap({640, 300}, 0.5);  // anywhere off the menu closes it
    EXPECT_EQ(At("Canvas/MenuButtons")["state"], "MenuButtonsClosed");
    EXPECT_FALSE(At("Canvas/MenuShield")["activeInHierarchy"]);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(MenuManager::gamePaused);
    Wait(2);
    dump = DumpState();
    EXPECT_NE(Clock(), held);
}

INSTANTIATE_TEST_SUITE_P(Games, CornerMenu,
                         ::testing::Values(CornerMenuCase{"MiniGameFruitSlice", R"({"FruitSliceTut": 1})", "Canvas/TimeScore/TimerBG/TimerText"},
                                           CornerMenuCase{"MiniGameCleanUp", R"({"CleanUpTut": 1})", "Canvas/Stopwatch/Bubble/Text"},
                                           CornerMenuCase{"MiniGameFoodCollecting", R"({"FoodCollectingTut": 1})", "Canvas/TimerLifeBg/TimerBG/Timer"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace md::test
