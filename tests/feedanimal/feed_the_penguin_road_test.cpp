// SPDX-License-Identifier: MIT
// The feeding game played through the command-line door, as a bot would: the real scene opened
// with --scene, the food at the head of the belt read from the state dump, and every tap an
// input-script command at the screen pixels of the dump's world positions.

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "games/feedanimal/ButtonsScript.h"
#include "menu/AnimationEvents.h"
#include "minigame/MiniGameManager.h"
#include "tests/everyday/CommandLinePlay.h"

namespace md::test {
namespace {

class FeedingRoad : public CommandLinePlay {
protected:
    void TearDown() override {
        CommandLinePlay::TearDown();
        MiniGameManager::ResetForTests();
        AnimationEvents::starsToPlay = 0;
        ButtonsScript::playerScore = 0;
    }
    void Begin(const std::string& seed) { CommandLinePlay::Begin("MiniGameFoodCollecting", seed, 1.0); }
    // Feeds the penguin `count` times, each time with the button of the food at the head.
    void Feed(int count) {
        for (int fed = 0; fed < count; ++fed) {
            const auto& game = At("Main Camera");
            ASSERT_TRUE(game["canClickButton"]) << fed;
            ASSERT_TRUE(game["headFood"].is_string()) << fed;
            Tap(OnScreen("FoodButtons/" + game["headFood"].get<std::string>() + "FoodButton"), 0.55);
            ASSERT_EQ(At("Canvas/TimerLifeBg/Score")["text"], std::to_string(fed + 1));
        }
    }
    void WaitForTheEnd() {
        for (int i = 0; i < 40 && !At("Canvas/TimerLifeBg/TimerBG/Timer")["gameoverCalled"]; ++i) {
            Wait(1.0);
            dump = DumpState();
        }
        ASSERT_TRUE(At("Canvas/TimerLifeBg/TimerBG/Timer")["gameoverCalled"]);
        Wait(1.0);
        dump = DumpState();
    }
    static bool StarLit(int n) {
        return Find::Require("Canvas/WinHolder/AnimationHolder/Stars/Star" + std::to_string(n) + "/Lit").Require<Image>().enabled();
    }
};

TEST_F(FeedingRoad, FeedingMoreThanTwentyOneFoodsEndsWithThreeStarsAndTheWinText) {
    dir.Write("prefs.json", R"({"FoodCollectingTut": 1})");
    Begin("31");
    ASSERT_TRUE(At("Canvas/PopUps/TapScreenToStart")["activeInHierarchy"]);
    Tap(kScreenCentre, 1.0);
    ASSERT_FALSE(At("Canvas/PopUps/TapScreenToStart")["activeInHierarchy"]);
    ASSERT_EQ(At("Main Camera")["foodList"].size(), 6u);

    Feed(23);
    EXPECT_TRUE(Played("FcCorrect"));
    EXPECT_FALSE(Played("FcWrong"));
    WaitForTheEnd();

    ASSERT_TRUE(At("Canvas/WinHolder")["activeInHierarchy"]);
    EXPECT_EQ(At("Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText")["text"], "Congratulations!\nYou have collected 23 items!");
    EXPECT_TRUE(StarLit(2));
    EXPECT_TRUE(StarLit(3));
    EXPECT_FALSE(At("Canvas/PopUps/PopUpDialog")["activeInHierarchy"]);
    EXPECT_TRUE(GlobalVariables::miniGameIsOver);
}

TEST_F(FeedingRoad, FeedingOnlyFiveFoodsEndsWithTheSorryDialog) {
    Begin("32");
    // The first visit ever: the tutorial's play button starts the game.
    ASSERT_TRUE(At("Canvas/PopUps/PopUpTutorial")["activeInHierarchy"]);
    CloseTutorial();
    ASSERT_EQ(At("Main Camera")["foodList"].size(), 6u);

    Feed(5);
    WaitForTheEnd();

    ASSERT_TRUE(At("Canvas/PopUps/PopUpDialog")["activeInHierarchy"]);
    EXPECT_EQ(At("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader")["text"], "Sorry");
    EXPECT_EQ(At("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ContentHolder/TextBG/TextDialog")["text"],
              "Your score is to low... Try again?");
    EXPECT_FALSE(At("Canvas/WinHolder")["activeInHierarchy"]);
    EXPECT_EQ(dump["prefs"]["FoodCollectingTut"], 1);
}

}  // namespace
}  // namespace md::test
