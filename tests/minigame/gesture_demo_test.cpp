// SPDX-License-Identifier: MIT
// Every mini-game of the build list, as it ships: once its tutorial closes, a hand shows the
// game's gesture over the real objects, again and again, until the child touches the screen or
// something covers the play.

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "menu/MenuManager.h"
#include "minigame/GestureDemo.h"
#include "shell/GlobalVariables.h"
#include "tests/shell/GameTest.h"

namespace md::test {
namespace {

constexpr const char* kTutorial = "Canvas/PopUps/PopUpTutorial";
constexpr const char* kTutorialClose = "Canvas/PopUps/PopUpTutorial/AnimationHolder/Body/ButtonsHolder/ButtonClose";

class DemoOverTheGame : public GameTest {
protected:
    void OpenGame(const std::string& scene) {
        DefineSceneFromFile(scene);
        Open(scene);
        Seconds(1.0f);
    }
    // The demonstration over the game; the popup may hold a small one of its own.
    static GestureDemo& Demo() { return Object("Canvas/GestureDemo").Require<GestureDemo>(); }
    static SceneObject& Hand() { return Demo().transform().Require("Hand").gameObject(); }
    // The fingertip: the hand's pivot.
    static Vec2 HandOnScreen(const SceneObject& hand = Hand()) {
        const Transform& t = hand.transform();
        return CanvasOf(t)->CanvasToScreen(LocalToCanvas(t).MultiplyPoint(Vec3{}).xy());
    }
    // Whether the fingertip is over the screen, where the child can see it.
    static bool OnScreen(Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= Screen::width() && p.y <= Screen::height(); }
};

class TutorialDemo : public DemoOverTheGame, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        DemoOverTheGame::SetUp();
        OpenGame(GetParam());
    }
};

TEST_P(TutorialDemo, AHandShowsTheGestureAfterTheTutorialUntilTheChildTouches) {
    ASSERT_TRUE(Active(kTutorial));
    EXPECT_FALSE(Demo().playing()) << "the tutorial's own popup comes first";
    EXPECT_FALSE(Hand().activeInHierarchy());
    // A small demonstration inside the popup, where the scene gives one, plays while it shows.
    if (SceneObject* inPopup = Find::Object(std::string(kTutorial) + "/AnimationHolder/Body/Demo"); inPopup && inPopup->activeInHierarchy()) {
        SceneObject& hand = inPopup->transform().Require("Hand").gameObject();
        const Vec2 start = HandOnScreen(hand);
        float farthest = 0;
        for (int frame = 0; frame < 60 * 3; ++frame, Frames(1))
            farthest = std::max(farthest, std::hypot(HandOnScreen(hand).x - start.x, HandOnScreen(hand).y - start.y));
        EXPECT_TRUE(inPopup->Require<GestureDemo>().playing());
        EXPECT_GT(farthest, 15) << "the popup's hand moves";
    }

    Tap(kTutorialClose);
    Seconds(1.0f);
    ASSERT_TRUE(Demo().playing());
    ASSERT_TRUE(Hand().activeInHierarchy());

    // Over a whole loop and more the hand travels, presses and lets go, always on the screen.
    bool pressed = false, lifted = false;
    float travelled = 0;
    Vec2 last = HandOnScreen();
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Frames(1);
        const Vec2 now = HandOnScreen();
        EXPECT_TRUE(OnScreen(now)) << "frame " << frame << ": (" << now.x << ", " << now.y << ")";
        travelled += std::hypot(now.x - last.x, now.y - last.y);
        last = now;
        (Hand().transform().localScale().x < 1 ? pressed : lifted) = true;
    }
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(lifted);
    EXPECT_GT(travelled, 200) << "a gesture a child can follow";
    EXPECT_TRUE(Demo().playing()) << "it waits for the child as long as it takes";

    // The child's first touch ends it for good.
    Input::QueuePointer(Input::PointerAction::Down, {5, 5});
    Frames(1);
    Input::QueuePointer(Input::PointerAction::Up, {5, 5});
    Frames(1);
    EXPECT_FALSE(Demo().playing());
    EXPECT_FALSE(Hand().activeInHierarchy());
    Seconds(3.0f);
    EXPECT_FALSE(Demo().playing());
}

INSTANTIATE_TEST_SUITE_P(MiniGames, TutorialDemo, ::testing::ValuesIn(MiniGameScenes()),
                         [](const auto& info) { return info.param; });

// What opens over the play while the hand shows it, the child not having touched the screen.
struct Cover {
    const char* name;
    void (*open)();
    friend void PrintTo(const Cover& c, std::ostream* os) { *os << c.name; }
};

const Cover kCovers[] = {
    // The round over, its ending not yet shown.
    {"RoundOver", [] { GlobalVariables::miniGameIsOver = true; }},
    {"WinScreen", [] { MenuManager::OfCanvas().DisplayWinScreen("Well done!", 0); }},
    {"EndingDialog", [] { MenuManager::OfCanvas().ShowPopUpDialogWithDelay("Time's up", "Do you want to play again?", 0.5f); }},
    {"Pause", [] { MenuManager::OfCanvas().PauseGame(); }},
};

class CoveredDemo : public DemoOverTheGame, public ::testing::WithParamInterface<std::tuple<std::string, Cover>> {
protected:
    void SetUp() override {
        DemoOverTheGame::SetUp();
        OpenGame(std::get<0>(GetParam()));
    }
};

TEST_P(CoveredDemo, TheHandFadesAwayWhenSomethingCoversThePlayAndStaysAway) {
    Tap(kTutorialClose);
    Seconds(1.0f);
    ASSERT_TRUE(Demo().playing());

    std::get<1>(GetParam()).open();
    Seconds(1.0f);
    EXPECT_FALSE(Demo().playing());
    EXPECT_FALSE(Hand().activeInHierarchy()) << "hidden within a second";
    Seconds(4.0f);
    EXPECT_FALSE(Demo().playing()) << "it does not start again behind what covers the play";
    EXPECT_FALSE(Hand().activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(MiniGames, CoveredDemo, ::testing::Combine(::testing::ValuesIn(MiniGameScenes()), ::testing::ValuesIn(kCovers)),
                         [](const auto& info) { return std::get<0>(info.param) + "_" + std::get<1>(info.param).name; });

}  // namespace
}  // namespace md::test
