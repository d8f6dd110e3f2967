// SPDX-License-Identifier: MIT
// The back key, read once a frame: it closes the newest open popup, or quits, leaves, pauses or
// unpauses, one step per press.

#include "tests/menu/MenuTest.h"

namespace md::test {
namespace {

// Presses the back key in the main scene and in mini-game scenes and checks which single step each
// press takes. A test opens a scene, brings it into one state, such as a popup showing or a
// finished game, and then looks at the popups, the pause flag, the time scale and the active
// scene. Popups are checked in two ways: IsOpen turns false as soon as closing starts, while the
// object stays active until its closing time has passed.
class BackKeyTest : public MenuTest {};

TEST_F(BackKeyTest, InTheMainSceneWithNoPopupTheAppQuits) {
    Open("MainScene");
    // The quit flag must start out false, or the check after the press would prove nothing.
    ASSERT_FALSE(Engine::quitRequested());
    PressBack();
    EXPECT_TRUE(Engine::quitRequested());
    EXPECT_TRUE(Log::Captured("interstitial/vieo scene nameMainScene"));
}

TEST_F(BackKeyTest, TheCarouselMenuHidesAtOnceAndNothingElseHappens) {
    Open("MainScene");
    // Activated directly, without ShowPopUpMenu, and gone right after the press, with no closing
    // time to wait for.
    Object("Canvas/PopUps/ScrollRect").SetActive(true);
    PressBack();
    EXPECT_FALSE(Active("Canvas/PopUps/ScrollRect"));
    EXPECT_FALSE(Engine::quitRequested());
    EXPECT_FALSE(MenuManager::gamePaused);
    EXPECT_TRUE(Log::Captured("Exit"));
}

TEST_F(BackKeyTest, InAMiniGameOnePressPausesAndTheNextUnpauses) {
    DefineMiniGame("MiniGameTest", false);
    Open("MiniGameTest");
    PressBack();
    EXPECT_TRUE(MenuManager::gamePaused);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Active("Canvas/PopUps/PopUpPause"));
    EXPECT_TRUE(IsOpen("Canvas/PopUps/PopUpPause"));

    PressBack();
    EXPECT_FALSE(MenuManager::gamePaused);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(IsOpen("Canvas/PopUps/PopUpPause"));
    // Closing needs the time scale back at 1; 1.3 s is just past the 1.2 s a closing popup stays
    // active.
    Seconds(1.3f);
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpPause"));
}

TEST_F(BackKeyTest, AfterAMiniGameHasEndedTheMainSceneIsLoaded) {
    DefineMiniGame("MiniGameTest", false);
    Open("MiniGameTest");
    // Set after Open, since a freshly opened mini-game is expected to have this flag false.
    GlobalVariables::miniGameIsOver = true;
    PressBack();
    Frames(1);
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_FALSE(MenuManager::gamePaused);
}

TEST_F(BackKeyTest, WithTheDialogOpenItStartsClosingAndTheMainSceneLoads) {
    DefineMiniGame("MiniGameTest", false);
    Open("MiniGameTest");
    Menus().ShowPopUpDialog("Time is up!", "Let's play again!");
    Frames(1);
    // The key's handling, as the frame runs it; the new scene replaces this one at the frame's end.
    Menus().HandleBackKey();
    EXPECT_FALSE(IsOpen("Canvas/PopUps/PopUpDialog"));
    EXPECT_TRUE(SceneManager::LoadPending());
    Frames(1);
    EXPECT_EQ(ActiveScene(), "MainScene");
}

TEST_F(BackKeyTest, OnlyTheNewestOpenPopupClosesPerPress) {
    DefineMiniGame("MiniGameTest", false);
    Open("MiniGameTest");
    Menus().ShowPopUpMessage("Well done!", "Great job!");
    // Pausing second makes the pause popup the newest, so the first press closes it and unpauses
    // while the message stays open for the second press.
    Menus().PauseGame();
    PressBack();
    EXPECT_FALSE(IsOpen("Canvas/PopUps/PopUpPause"));
    EXPECT_TRUE(IsOpen("Canvas/PopUps/PopUpMessage"));
    EXPECT_FALSE(MenuManager::gamePaused);
    Seconds(1.3f);
    PressBack();
    EXPECT_FALSE(IsOpen("Canvas/PopUps/PopUpMessage"));
}

TEST_F(BackKeyTest, InTheFoodCollectingGameClosingTheTutorialStartsTheGame) {
    DefineMiniGame("MiniGameFoodCollecting", true);
    Open("MiniGameFoodCollecting");
    ASSERT_TRUE(Active("Canvas/PopUps/PopUpTutorial"));
    ASSERT_FALSE(MiniGameManager::Instance()->canPlay);
    PressBack();
    // The camera's counter must read exactly 1: closing the tutorial sends StartGame once.
    EXPECT_EQ(StartGameHeard(), 1);
    EXPECT_TRUE(MiniGameManager::Instance()->canPlay);
    Seconds(1.3f);
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpTutorial"));
}

TEST_F(BackKeyTest, AnOpenParentalGateTakesTheKeyAlone) {
    DefineMiniGame("MiniGameTest", false);
    Open("MiniGameTest");
    Menus().openad("https://www.example.com/");
    ASSERT_NE(ParentalGate::Current(), nullptr);
    PressBack();
    EXPECT_EQ(ParentalGate::Current(), nullptr);
    // Still unpaused, so the press that dismissed the gate did not go on to pause the game, and no
    // address was opened either.
    EXPECT_FALSE(MenuManager::gamePaused);
    EXPECT_TRUE(opened->empty());
}

}  // namespace
}  // namespace md::test
