// SPDX-License-Identifier: MIT
// The mini-game manager on the shared mini-game canvas: orientation, the first-time tutorial,
// tap to start, coins, play time and the way back to the main scene.

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/menu/MenuTest.h"

namespace md::test {
namespace {

// Drives the mini-game manager through whole visits: opening, tutorial or tap prompt, play, and
// leaving. OpenGame defines and opens a scene with a manager, after which the tests tap the canvas
// or call the manager and read back its fields, the animators' states and the stored keys. Whether
// the tutorial shows depends on a stored key, so a test of a later visit must set it before
// opening. Play time is tested by moving the clock, and the animations by letting seconds pass.
class MiniGameManagerTest : public MenuTest {
protected:
    void OpenGame(const std::string& name = "MiniGameTest") {
        // The flag asks for a manager in the scene; with false, Instance() stays null.
        DefineMiniGame(name, true);
        Open(name);
    }
    // Dereferences without a check, so it may be used only in a scene that was opened with a
    // manager.
    static MiniGameManager& Manager() { return *MiniGameManager::Instance(); }
    static std::string StateOf(std::string_view path) { return AnimatorOf(path).GetCurrentStateName(0); }
    static Text& Coins() {
        return Object("Canvas/PopUps/PopUpGameOverPortrait/AnimationHolder/Body/BodyContent/CoinsFinalSlot/CoinsFinalSlotText")
            .Require<Text>();
    }
    static constexpr const char* kOffer = "Canvas/PopUps/PopUpGameOverPortrait/AnimationHolder/Body/BodyContent/WatchVideoHolder";
};

TEST_F(MiniGameManagerTest, TheFirstVisitEverShowsTheTutorialAndWaitsForTheTap) {
    OpenGame();
    EXPECT_TRUE(Active("Canvas/GameLoadingHolderInMiniGames"));
    EXPECT_EQ(StateOf("Canvas/GameLoadingHolderInMiniGames/AnimationHolder"), "LoadingGameplayDeparting");
    // The key is stored as soon as the tutorial opens and not when it is closed, so leaving in the
    // middle still counts as having seen it.
    EXPECT_EQ(Prefs::GetInt("FoodCollectingTut"), 1);
    EXPECT_TRUE(MiniGameManager::opened);
    EXPECT_TRUE(Active("Canvas/PopUps/PopUpTutorial"));
    EXPECT_EQ(StateOf("Canvas/PopUps/PopUpTutorial"), "Open");
    EXPECT_FALSE(Active("Canvas/PopUps/TapScreenToStart"));
    EXPECT_FALSE(Manager().canPlay);

    // "Open" is played once more half a second later.
    Seconds(0.45f);
    const float before = AnimatorOf("Canvas/PopUps/PopUpTutorial").GetCurrentStateNormalizedTime(0);
    Seconds(0.1f);
    // Between 0.45 and 0.55 seconds the state's time has gone back, which can happen only if
    // "Open" was started afresh in between. A popup left to play on would show a later time.
    EXPECT_LT(AnimatorOf("Canvas/PopUps/PopUpTutorial").GetCurrentStateNormalizedTime(0), before);

    Tap("Canvas/PopUps/PopUpTutorial/AnimationHolder/Body/ButtonsHolder/ButtonClose");
    EXPECT_TRUE(Manager().canPlay);
    EXPECT_EQ(StartGameHeard(), 1);
    EXPECT_EQ(StateOf("Canvas/PopUps/PopUpTutorial"), "MainMenuClosed");
    // The body is itself a button, and it is switched off while the popup plays its closing
    // animation.
    EXPECT_FALSE(Object("Canvas/PopUps/PopUpTutorial/AnimationHolder/Body").Require<Button>().interactable);
    Seconds(1.0f);
    // The popup stays active until the closing animation is over; only then is the object itself
    // switched off.
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpTutorial"));
}

TEST_F(MiniGameManagerTest, LaterVisitsShowTheTapPromptAndMayPlayAtOnce) {
    // Stands for an earlier visit, and must be set before the scene opens, since the choice
    // between tutorial and prompt is made then.
    Prefs::SetInt("FoodCollectingTut", 1);
    OpenGame();
    EXPECT_FALSE(Active("Canvas/GameLoadingHolderInMiniGames"));
    EXPECT_TRUE(Active("Canvas/PopUps/TapScreenToStart"));
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpTutorial"));
    EXPECT_TRUE(Manager().canPlay);
    // Play is allowed at once, but the start message still waits for the tap on the prompt.
    EXPECT_EQ(StartGameHeard(), 0);
}

TEST_F(MiniGameManagerTest, TheTutorialIsShownOncePerInstallAcrossScenes) {
    OpenGame("MiniGameTest");
    EXPECT_TRUE(Active("Canvas/PopUps/PopUpTutorial"));
    Manager().ExitMiniGame();  // clears "opened"; the stored key remains
    // Leaving takes about two seconds, so the wait lets that scene change finish before the next
    // game is opened.
    Seconds(2.1f);
    // Another scene name, to show that the key is shared by all games and not kept for each one.
    OpenGame("FeedTheAnimal");
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpTutorial"));
    EXPECT_TRUE(Active("Canvas/PopUps/TapScreenToStart"));
}

TEST_F(MiniGameManagerTest, StartGameIsSentOncePerSceneVisit) {
    Prefs::SetInt("FoodCollectingTut", 1);
    OpenGame();
    Tap("Canvas/PopUps/TapScreenToStart");
    // A second start in the same visit, called directly because the tap has already put the prompt
    // away. It must send nothing.
    Manager().TapScreenToStart();
    EXPECT_EQ(StartGameHeard(), 1);
    EXPECT_FALSE(Active("Canvas/PopUps/TapScreenToStart"));
    EXPECT_TRUE(Log::Captured("Start Game message sent"));

    Open("MiniGameTest");
    // The mark that the message was sent must not outlast the scene; if it did, the new camera
    // would have heard 0.
    Manager().TapScreenToStart();
    EXPECT_EQ(StartGameHeard(), 1);  // the new scene's camera heard it once
}

TEST_F(MiniGameManagerTest, DoubleMoneyDoublesTheShownCoinsOnce) {
    OpenGame();
    Coins().text = "15";
    Object(kOffer).SetActive(true);
    MiniGameManager::money = 4;
    Manager().DoubleMoney();
    // The sum comes from the label alone: 15 doubled is 30. The 4 held in money is cleared and
    // does not enter into it.
    EXPECT_EQ(Coins().text, "30");
    EXPECT_EQ(MiniGameManager::money, 0);
    EXPECT_FALSE(Object(kOffer).activeSelf());
    EXPECT_TRUE(Log::Captured("current earned money: 15, trenutno u money: 4"));
}

TEST_F(MiniGameManagerTest, ACoinLabelThatIsNoNumberChangesNothing) {
    OpenGame();
    Coins().text = "lots";
    Object(kOffer).SetActive(true);
    MiniGameManager::money = 4;
    // The label has to be read as a number before anything else is touched. If the coins were
    // cleared or the offer hidden first, the error would leave the round half changed.
    EXPECT_THROW(Manager().DoubleMoney(), SceneError);
    EXPECT_EQ(Coins().text, "lots");
    EXPECT_EQ(MiniGameManager::money, 4);
    EXPECT_TRUE(Object(kOffer).activeSelf());
}

TEST_F(MiniGameManagerTest, CoinsAddUpAndAreClearedWhenTheStoreIsSaved) {
    OpenGame();
    Manager().AddMoney(10);
    Manager().AddMoney(5);
    EXPECT_EQ(MiniGameManager::money, 15);
    Manager().SetMoney(7);
    EXPECT_EQ(MiniGameManager::money, 7);
    // Despite its name it leaves money at 0: the coins gathered so far count as handed over.
    Manager().IncreaseMoney();
    EXPECT_EQ(MiniGameManager::money, 0);
}

TEST_F(MiniGameManagerTest, PlayTimeCountsWholeSecondsOfTheLastStretch) {
    OpenGame();
    MiniGameManager::totalSeconds = 12;
    // Stopping a clock that is not running must leave the last result alone.
    Manager().StopMeasureTime();
    EXPECT_EQ(MiniGameManager::totalSeconds, 12);

    const DateTime start = *DateTime::ParseIso("2026-05-04T10:00:00");
    Clock::SetStart(start);
    Manager().StartMeasureTime();
    Clock::SetStart(start.AddSeconds(90.9));
    Manager().StopMeasureTime();
    // The fraction is cut and not rounded, so 90.9 seconds give 90. The old 12 is replaced; adding
    // to it would give 102.
    EXPECT_EQ(MiniGameManager::totalSeconds, 90);
}

TEST_F(MiniGameManagerTest, GoingToTheBackgroundEndsTheStretchAndComingBackStartsANewOne) {
    OpenGame();
    const DateTime start = *DateTime::ParseIso("2026-05-04T10:00:00");
    Clock::SetStart(start);
    Manager().StartMeasureTime();
    Clock::SetStart(start.AddSeconds(30.5));
    // Going to the background closes the stretch just as StopMeasureTime would: 30.5 seconds
    // become 30.
    Engine::ApplicationPause(true);
    EXPECT_EQ(MiniGameManager::totalSeconds, 30);
    EXPECT_FALSE(Manager().measuring);
    Clock::SetStart(start.AddSeconds(300));
    Engine::ApplicationPause(false);
    EXPECT_TRUE(Manager().measuring);
    Clock::SetStart(start.AddSeconds(310));
    Manager().StopMeasureTime();
    // The stretch began anew at 300, so stopping at 310 gives 10. Neither the time away nor the
    // first 30 seconds are included.
    EXPECT_EQ(MiniGameManager::totalSeconds, 10);

    // Not measuring when paused: nothing starts on return.
    Engine::ApplicationPause(true);
    Engine::ApplicationPause(false);
    EXPECT_FALSE(Manager().measuring);
}

// The game's pause holds the clock however it is reached, twice over or with a trip to the
// background inside it, and the clock goes on only if it ran before.
TEST_F(MiniGameManagerTest, APauseOfTheGameHoldsThePlayClockUntilItEnds) {
    OpenGame();
    Manager().StartMeasureTime();
    Menus().PauseGame();
    // The clock is already held here. This second request must not record it as stopped, or the
    // single UnpauseGame below would leave it standing.
    Manager().PauseMeasureTime();  // a scene button doing it too
    EXPECT_FALSE(Manager().measuring);
    Engine::ApplicationPause(true);
    Engine::ApplicationPause(false);
    // Coming back from the background may restart only a clock that the background stopped, and
    // this one was held by the pause.
    EXPECT_FALSE(Manager().measuring);
    Menus().UnpauseGame();
    EXPECT_TRUE(Manager().measuring);

    Manager().StopMeasureTime();
    Menus().PauseGame();
    Menus().UnpauseGame();
    EXPECT_FALSE(Manager().measuring) << "a clock that was stopped stays stopped";
}

TEST_F(MiniGameManagerTest, TheOrientationTableTurnsTheFeedingGameToLandscape) {
    Screen::SetOrientation(ScreenOrientation::Portrait);
    OpenGame("MiniGameTest");
    // A scene that the table does not turn keeps the orientation it was opened in.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_FALSE(MiniGameManager::orientationIsLandscape);

    // The feeding scene of the build list, as the game ships it.
    const std::vector<std::string> games = MiniGameScenes();
    ASSERT_NE(std::find(games.begin(), games.end(), "MiniGameFoodCollecting"), games.end());
    DefineSceneFromFile("MiniGameFoodCollecting");
    Open("MiniGameFoodCollecting");
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(MiniGameManager::orientationIsLandscape);

    // Landscape turns a camera shaped for portrait on its own, but not one that follows the
    // screen: a window that stays upright keeps showing the scene in its true proportions.
    struct Case {
        const char* what;
        int screenWidth, screenHeight;
        float cameraAspect;  // 0: follows the screen
        float expectedAspect;
    };
    // A camera with its own aspect is turned over: 0.5 becomes 1 / 0.5 = 2. One that follows the
    // screen keeps 720 / 1280 = 0.5625, even though the orientation reads landscape.
    const Case cases[] = {{"a portrait camera of its own", 1280, 720, 0.5f, 2.0f},
                          {"a camera following an upright window", 720, 1280, 0, 720.0f / 1280}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to portrait each time, or the landscape left by the turn before would satisfy the
        // check without the manager doing anything.
        Screen::SetOrientation(ScreenOrientation::Portrait);
        Screen::SetSize(c.screenWidth, c.screenHeight);
        // The case is captured by copy because the builder runs later, when the scene is opened.
        // The camera gets its aspect before the manager is added.
        DefineScene("MiniGameFoodCollecting", [c] {
            EnsurePersistentObjects();
            MainCamera().Require<Camera>().SetAspect(c.cameraAspect);
            FromTemplate("MiniGameCanvas");
            SceneObject::Create("MiniGameManager").AddComponent<MiniGameManager>();
        });
        Open("MiniGameFoodCollecting");
        EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
        EXPECT_TRUE(MiniGameManager::orientationIsLandscape);
        EXPECT_FLOAT_EQ(Camera::main()->aspect(), c.expectedAspect);
    }
}

TEST_F(MiniGameManagerTest, ExitingDrawsTheCurtainThenLoadsTheLoadingScene) {
    OpenGame();
    Manager().StartMeasureTime();
    Menus().PauseGame();
    Seconds(0.5f);  // the popup opens on real time
    Tap("Canvas/PopUps/PopUpPause/AnimationHolder/Body/ButtonsHolder/ButtonHome");
    // The pause had stopped game time, and leaving must set it going again or the next scene would
    // stand still.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(MiniGameManager::opened);
    EXPECT_FALSE(Manager().measuring);
    EXPECT_TRUE(Active("Canvas/GameLoadingHolderInMiniGames"));
    EXPECT_EQ(StateOf("Canvas/GameLoadingHolderInMiniGames/AnimationHolder"), "LoadingGameplayArriving");
    Seconds(1.9f);
    // Bounds the change of scene from both sides: 1.9 seconds after the tap the game is still
    // there, at 2.1 the loading scene has replaced it.
    EXPECT_EQ(ActiveScene(), "MiniGameTest");
    Seconds(0.2f);
    EXPECT_EQ(ActiveScene(), "LoadingAfterMiniGame");
}

TEST_F(MiniGameManagerTest, WithoutAManagerHomeGoesStraightToTheMainScene) {
    DefineMiniGame("MiniGameTest", false);
    Open("MiniGameTest");
    EXPECT_EQ(MiniGameManager::Instance(), nullptr);
    Menus().PauseGame();
    Seconds(0.5f);
    Tap("Canvas/PopUps/PopUpPause/AnimationHolder/Body/ButtonsHolder/ButtonHome");
    // One frame is enough, because without a manager there is no curtain to wait for and no
    // loading scene in between.
    Frames(1);
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(MiniGameManagerTest, TheNotAvailablePopupOpensAndClosesAfterItsAnimation) {
    OpenGame();
    Manager().WatchVideoAvailability(false);
    EXPECT_TRUE(Active("Canvas/PopUpNoInapp"));
    EXPECT_EQ(StateOf("Canvas/PopUpNoInapp"), "Open");
    Seconds(0.5f);
    Tap("Canvas/PopUpNoInapp/AnimationHolder/Body/ButtonsHolder/ButtonClose");
    EXPECT_EQ(StateOf("Canvas/PopUpNoInapp"), "MainMenuClosed");
    Seconds(0.8f);
    // The popup must last through its closing animation: still active 0.8 seconds after the tap,
    // gone by 0.95.
    EXPECT_TRUE(Active("Canvas/PopUpNoInapp"));
    Seconds(0.15f);
    EXPECT_FALSE(Active("Canvas/PopUpNoInapp"));

    // Switched off first, so that the check below can pass only if the call itself brings the
    // offer up.
    Object(kOffer).SetActive(false);
    Manager().WatchVideoAvailability(true);
    EXPECT_TRUE(Object(kOffer).activeSelf());
}

}  // namespace
}  // namespace md::test
