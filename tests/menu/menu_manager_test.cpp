// SPDX-License-Identifier: MIT
// The menu manager on the shared mini-game canvas and in the main scene: popups, pause, messages,
// the banner layout, the advertising calls, the win screen, stars and the in-game menu buttons.

#include "engine/audio/Speech.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/menu/MenuTest.h"

namespace md::test {
namespace {

// Drives MenuManager through its public calls, through taps on its buttons and through the
// animation handlers that lead back to it, then reads the result from the scene: active objects,
// label texts, image flags, played sounds and log lines. Delays are checked from both sides, with
// one look shortly before the expected moment and one shortly after. The pause flag, the time
// scale and the star counters are static, so they belong to no single scene.
class MenuManagerTest : public MenuTest {
protected:
    // Defines the scene and opens it in one step. `extra` runs while the scene is being built,
    // before the menu manager is created, so it can fill lists that the manager reads at creation.
    void OpenMiniGame(const std::string& name = "MiniGameTest", std::function<void()> extra = nullptr) {
        DefineMiniGame(name, false, std::move(extra));
        Open(name);
    }
    static std::string Label(std::string_view path) { return Object(path).Require<Text>().text; }
    // Reads the image's own enabled flag, so it gives an answer even when a parent such as the win
    // screen is still hidden.
    static bool ImageShown(std::string_view path) { return Object(path).Require<Image>().enabled(); }
};

TEST_F(MenuManagerTest, CreationTurnsMultiTouchOffAndHidesTheListedObjects) {
    OpenMiniGame("MiniGameTest", [] {
        SceneObject& hint = SceneObject::Create("Hint");
        // Has to be set inside the callback; once OpenMiniGame returns, the manager has already
        // read the list.
        Object("Canvas").Require<MenuManager>().disabledObjects = {Ref<SceneObject>(&hint)};
    });
    EXPECT_FALSE(Input::multiTouchEnabled());
    // The list is read when the manager is created, which happens after the scene is built.
    EXPECT_FALSE(Active("Hint"));
    EXPECT_FALSE(GlobalVariables::miniGameIsOver);
}

TEST_F(MenuManagerTest, PauseStopsTimeAndShowsThePausePopupUntilUnpaused) {
    OpenMiniGame();
    Menus().PauseGame();
    EXPECT_TRUE(MenuManager::gamePaused);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(IsOpen("Canvas/PopUps/PopUpPause"));

    // A closing popup waits for scaled time, which stands still while paused.
    Menus().ClosePopUpMenu(&Object("Canvas/PopUps/PopUpPause"));
    // Far longer than the 1.2 s closing time, yet the popup stays, because no scaled time passes.
    Seconds(2);
    EXPECT_TRUE(Active("Canvas/PopUps/PopUpPause"));

    Menus().UnpauseGame();
    EXPECT_FALSE(MenuManager::gamePaused);
    EXPECT_EQ(Time::timeScale(), 1);
    // Unpausing starts the close again with time running: at 1.1 s the popup is still active, at
    // 1.3 s it is gone.
    Seconds(1.1f);
    EXPECT_TRUE(Active("Canvas/PopUps/PopUpPause"));
    Seconds(0.2f);
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpPause"));
}

// The taps go through the buttons' click handlers, which also play the click sound, instead of
// calling the manager directly.
TEST_F(MenuManagerTest, ThePauseButtonAndTheResumeButtonWorkByTouch) {
    OpenMiniGame();
    Tap("Canvas/ButtonPause");
    EXPECT_TRUE(MenuManager::gamePaused);
    Seconds(0.5f);  // the popup's opening runs on real time
    Tap("Canvas/PopUps/PopUpPause/AnimationHolder/Body/ButtonsHolder/ButtonResume");
    EXPECT_FALSE(MenuManager::gamePaused);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Played("ButtonClick"));
}

TEST_F(MenuManagerTest, ASecondPopupLeavesTheFirstOpenAndBecomesTheCurrentOne) {
    OpenMiniGame();
    Menus().ShowPopUpMenu(&Object("Canvas/PopUps/PopUpMessage"));
    Menus().ShowPopUpMenu(&Object("Canvas/PopUps/PopUpDialog"));
    EXPECT_TRUE(IsOpen("Canvas/PopUps/PopUpMessage"));
    EXPECT_TRUE(IsOpen("Canvas/PopUps/PopUpDialog"));
    // Both popups are open, so only the manager's current menu tells which one it regards as the
    // newest.
    EXPECT_EQ(Menus().currentPopUpMenuForTests(), Object("Canvas/PopUps/PopUpDialog").GetComponent<Menu>());
}

TEST_F(MenuManagerTest, MessagesAndDialogsFillTheirLabels) {
    OpenMiniGame();
    const std::string message = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/";
    const std::string dialog = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/";
    Menus().ShowPopUpMessage("Game Over", "You got it right, go back to main menu");
    EXPECT_TRUE(Log::Captured("ShowPopUpMessage was called PopUpMessage"));
    EXPECT_EQ(Label(message + "HeaderHolder/TextHeader"), "Game Over");
    EXPECT_EQ(Label(message + "ContentHolder/TextBG/TextMessage"), "You got it right, go back to main menu");
    EXPECT_TRUE(IsOpen("Canvas/PopUps/PopUpMessage"));

    Menus().ShowPopUpDialog("Time is up!", "Try again");
    EXPECT_EQ(Label(dialog + "HeaderHolder/TextHeader"), "Time is up!");
    EXPECT_EQ(Label(dialog + "ContentHolder/TextBG/TextDialog"), "Try again");

    // The dialog's own setters write into the message popup.
    Menus().ShowPopUpDialogTitleText("Hello");
    Menus().ShowPopUpDialogCustomMessageText("There");
    EXPECT_EQ(Label(message + "HeaderHolder/TextHeader"), "Hello");
    EXPECT_EQ(Label(message + "ContentHolder/TextBG/TextMessage"), "There");
    // The dialog keeps its earlier title, which shows that the two setters left it alone.
    EXPECT_EQ(Label(dialog + "HeaderHolder/TextHeader"), "Time is up!");
}

TEST_F(MenuManagerTest, TestShowsTheGameOverMessageAfterItsDelay) {
    OpenMiniGame();
    Menus().Test();
    // The message is still hidden after 1.3 s and open by 1.5 s, so the delay lies between the
    // two.
    Seconds(1.3f);
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpMessage"));
    Seconds(0.2f);
    EXPECT_TRUE(IsOpen("Canvas/PopUps/PopUpMessage"));
}

TEST_F(MenuManagerTest, WithoutAdsTheResponsiveObjectsMakeRoomForTheBanner) {
    OpenMiniGame("MiniGameTest", [] {
        auto& menus = Object("Canvas").Require<MenuManager>();
        for (const char* name : {"TopBar", "Score"}) {
            SceneObject& o = SceneObject::Create(name, Object("Canvas").transform());
            o.transform().EnsureRect();
            // Anchors on opposite corners stretch the object over its parent, so offsetMax
            // measures how far its top right corner lies from the parent's.
            o.transform().SetAnchors({0, 0}, {1, 1});
            menus.responsiveUI.push_back(Ref<SceneObject>(&o));
        }
    });
    for (const char* path : {"Canvas/TopBar", "Canvas/Score"}) {
        Vec2 offset = Object(path).transform().offsetMax();
        EXPECT_FLOAT_EQ(offset.x, 0) << path;
        // Minus 75 pulls the top edge down by 75 units while the right edge stays in place.
        EXPECT_FLOAT_EQ(offset.y, -75) << path;
    }
}

TEST_F(MenuManagerTest, AdvertisingCallsGoToTheAdsLayer) {
    OpenMiniGame();
    Menus().openinter();
    Menus().openrewarded();
    // The calls are compared in order, and the list must hold nothing else.
    EXPECT_EQ(*adsCalls, (std::vector<std::string>{"interstitial", "rewarded"}));
    EXPECT_TRUE(Log::Captured("Closed rewarded from: Market Day -> Completed True"));
    // Called directly to cover an unfinished video, since the one above was reported as completed.
    Menus().CompleteMethod(false, "Other");
    EXPECT_TRUE(Log::Captured("Closed rewarded from: Other -> Completed False"));
}

TEST_F(MenuManagerTest, TheStorePageOpensOnlyThroughThePassedGate) {
    OpenMiniGame();
    Menus().Openstorelink();
    ASSERT_NE(ParentalGate::Current(), nullptr);
    EXPECT_TRUE(opened->empty());
    // Submits the gate's own answer, which is the passing case; until then no link may have been
    // opened.
    ParentalGate::Current()->Submit(ParentalGate::Current()->answer());
    EXPECT_EQ(*opened, std::vector<std::string>{Menus().storeLink});
}

TEST_F(MenuManagerTest, TheWinScreenShowsItsTextAfterTheDelayOfScaledTime) {
    OpenMiniGame();
    const char* text = "Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText";
    // Time stands still before the handler runs, so its delay cannot advance during the 2 s that
    // follow.
    Time::SetTimeScale(0);
    // The paying animation of the shopping game calls this handler.
    SceneObject::Create("Wallet").AddComponent<AnimationEvents>().ActivateWinScreen();
    Seconds(2);
    EXPECT_FALSE(Active("Canvas/WinHolder"));
    Time::SetTimeScale(1);
    // After time restarts, the screen is hidden at 0.75 s and showing at 0.85 s.
    Seconds(0.75f);
    EXPECT_FALSE(Active("Canvas/WinHolder"));
    Seconds(0.1f);
    EXPECT_TRUE(Active("Canvas/WinHolder"));
    EXPECT_EQ(Label(text), "Congratulations!\nYou got all the items");
}

TEST_F(MenuManagerTest, TheDelayedDialogOpensAfterItsDelay) {
    OpenMiniGame();
    Menus().ShowPopUpDialogWithDelay("Time is up!", "Again?", 1.0f);
    // The requested delay is 1 s, so the checks fall at 0.9 s and 1.1 s.
    Seconds(0.9f);
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpDialog"));
    Seconds(0.2f);
    EXPECT_TRUE(IsOpen("Canvas/PopUps/PopUpDialog"));
}

// Each row: stars earned, whether stars two and three light, and the chimes of three star events.
struct StarsCase {
    int stars;
    bool star2Lit, star3Lit;
    std::vector<bool> chimes;
    // AnimationEvents::starsPlayed after the row's last event. Two events bring it back to 0; the
    // third event in the three-star row is silent and leaves it at 1.
    int starsPlayedAfter;
};

// Takes the scene helpers from MenuManagerTest and one StarsCase per run from the list below.
class StarsTest : public MenuManagerTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(StarsTest, LightsTheEarnedStarsAndChimesOnlyForThem) {
    const StarsCase& c = GetParam();
    OpenMiniGame();
    const std::string stars = "Canvas/WinHolder/AnimationHolder/Stars/";
    // Comes before the star events, because it sets starsToPlay, the number of stars they may
    // chime for.
    Menus().UpdateStars(c.stars);
    EXPECT_EQ(AnimationEvents::starsToPlay, c.stars);
    for (const char* part : {"/Lit", "/Shine"}) {
        EXPECT_EQ(ImageShown(stars + "Star2" + part), c.star2Lit);
        EXPECT_EQ(ImageShown(stars + "Star3" + part), c.star3Lit);
    }
    auto& events = Object("Canvas/WinHolder/AnimationHolder").Require<AnimationEvents>();
    for (size_t i = 0; i < c.chimes.size(); ++i) {
        // Clears the record so that the check below hears only this event; an earlier chime would
        // otherwise count again.
        audio->ClearPlayed();
        events.PlayStarSoundFromAnim();
        EXPECT_EQ(Played("ItemDone"), c.chimes[i]) << "star event " << i;
    }
    EXPECT_EQ(AnimationEvents::starsPlayed, c.starsPlayedAfter);
}

// With one star, the first event chimes and the second is silent; with none, both are silent.
INSTANTIATE_TEST_SUITE_P(Stars, StarsTest,
                         ::testing::Values(StarsCase{3, true, true, {true, true, false}, 1},
                                           StarsCase{2, true, false, {true, true}, 0},
                                           StarsCase{1, false, false, {true, false}, 0},
                                           StarsCase{0, false, false, {false, false}, 0}));

TEST_F(MenuManagerTest, TheWinScreenPlaysItsSoundsThroughItsAnimation) {
    OpenMiniGame();
    // Sets the stars before the screen shows, so its animation chimes exactly twice.
    Menus().UpdateStars(2);
    Menus().DisplayWinScreen("Well done!", 0);
    Seconds(2.5f);
    EXPECT_TRUE(Played("WinSound"));
    EXPECT_EQ(PlayCount("ItemDone"), 2);
    EXPECT_TRUE(Played("Coin"));
}

// Title and message are spoken as one text. A part that already ends in a mark keeps it, and one
// without gets a full stop: "Oops!" and "There are still items on your list" become "Oops! There
// are still items on your list."
TEST_F(MenuManagerTest, MessagesDialogsAndTheWinScreenAreSpokenWhileTheyShow) {
    struct Case {
        const char* shown;
        std::function<void()> show;
        std::string words;
    };
    const std::vector<Case> cases = {
        {"message", [] { Menus().ShowPopUpMessage("Oops!", "There are still items on your list"); },
         "Oops! There are still items on your list."},
        {"dialog", [] { Menus().ShowPopUpDialog("Time is up!", "Try again"); }, "Time is up! Try again."},
        {"win screen", [] { Menus().DisplayWinScreen("You did it!", 0); }, "You did it!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Speech is shared by the whole process, so words from the previous case must be cleared
        // before the next one.
        Speech::ResetForTests();
        OpenMiniGame();
        c.show();
        Seconds(0.2f);
        EXPECT_EQ(Speech::Saying(), c.words);
    }
    // A popup that closes takes its words with it.
    Speech::ResetForTests();
    OpenMiniGame();
    Menus().ShowPopUpMessage("Oops!", "There are still items on your list");
    // Half a second lets the speech begin before the popup closes; the check after it would
    // otherwise pass without proving anything.
    Seconds(0.5f);
    Menus().ClosePopUpMenu(&Object("Canvas/PopUps/PopUpMessage"));
    Seconds(0.5f);
    EXPECT_FALSE(Speech::Speaking());
}

TEST_F(MenuManagerTest, AnimationEventsPauseAndUnpauseWithoutAPopup) {
    OpenMiniGame();
    auto& events = Object("Canvas/WinHolder/AnimationHolder").Require<AnimationEvents>();
    events.PauseFromAnimation();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(MenuManager::gamePaused);
    // The game is paused with the pause popup still hidden, unlike after PauseGame.
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpPause"));
    events.UnpauseFromAnimation();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(MenuManager::gamePaused);
}

// Adds a score object to the mini-game canvas, so that tests can see whether opening the menu
// buttons moves it.
class MenuButtonsTest : public MenuManagerTest {
protected:
    void OpenWithScore(const std::string& scene) {
        OpenMiniGame(scene, [] {
            SceneObject& bar = SceneObject::Create("TimeScore", Object("Canvas").transform());
            SceneObject& score = SceneObject::Create("Score", bar.transform());
            score.transform().EnsureRect();
            // The fruit slice test expects exactly this size again after the score has moved out
            // and back.
            score.transform().SetSizeDelta({185, 75});
        });
    }
    // The right edge moves by the offset, then the size comes back about the pivot (the middle):
    // the score ends up half the offset further along.
    static float ScoreX() { return Object("Canvas/TimeScore/Score").transform().anchoredPosition().x; }
    static std::string GroupState() { return AnimatorOf("Canvas/MenuButtons").GetCurrentStateName(0); }
};

TEST_F(MenuButtonsTest, OpeningAndClosingMoveTheFruitSliceScoreOutOfTheWay) {
    OpenWithScore("MiniGameFruitSlice");
    // Positions are compared with this starting value, so the tests do not depend on where the
    // canvas places the score.
    const float start = ScoreX();
    const std::string button = "Canvas/MenuButtons/Toggle/ButtonMenu/";
    Menus().ToggleMenuButtons();
    Frames(1);
    EXPECT_EQ(GroupState(), "MenuButtonsOpen");
    EXPECT_FALSE(ImageShown(button + "IconMenu"));
    EXPECT_TRUE(ImageShown(button + "IconClose"));
    // The icons swap at once, but the score waits: it has not moved after about 0.05 s and has
    // moved by about 0.15 s.
    Seconds(0.05f);
    EXPECT_FLOAT_EQ(ScoreX(), start);
    Seconds(0.1f);
    // The score goes 85 to the left, half of an edge offset of 170, as the size is restored about
    // the middle.
    EXPECT_FLOAT_EQ(ScoreX(), start - 85);

    Menus().ToggleMenuButtons();
    Frames(1);
    EXPECT_EQ(GroupState(), "MenuButtonsClosed");
    EXPECT_TRUE(ImageShown(button + "IconMenu"));
    // Closing brings the score back to its start within this time, with its width and height
    // unchanged.
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(ScoreX(), start);
    Vec2 size = Object("Canvas/TimeScore/Score").transform().rect().sizeDelta;
    EXPECT_FLOAT_EQ(size.x, 185);
    EXPECT_FLOAT_EQ(size.y, 75);
}

TEST_F(MenuButtonsTest, InOtherScenesTheGroupMovesButTheScoreStays) {
    OpenWithScore("MiniGameShopping");
    const float start = ScoreX();
    Tap("Canvas/MenuButtons/Toggle/ButtonMenu");
    // Well past the moment at which the fruit slice score moves, so a late move would show here
    // too.
    Seconds(0.5f);
    EXPECT_EQ(GroupState(), "MenuButtonsOpen");
    EXPECT_FLOAT_EQ(ScoreX(), start);
}

class MainSceneStartTest : public MenuTest {};

TEST_F(MainSceneStartTest, PlaysTheMusicAndUnpauses) {
    // Stands for a scene left while paused: both values outlive it, and opening the main scene has
    // to reset them.
    MenuManager::gamePaused = true;
    Time::SetTimeScale(0);
    Open("MainScene");
    EXPECT_TRUE(SoundManager::Instance().menuMusic->isPlaying());
    EXPECT_FALSE(MenuManager::gamePaused);
    EXPECT_EQ(Time::timeScale(), 1);
}

// A child who closes the list of all games and opens it again straight away must keep it; only the
// newest close hides it, 1.2 s after that close.
TEST_F(MainSceneStartTest, APopupOpenedAgainWhileItClosesStaysOpen) {
    const char* list = "Canvas/PopUps/ScrollRect";
    struct Case {
        const char* what;
        std::function<void()> close;
    } cases[] = {
        {"closed by the back key", [] { PressBack(); }},
        {"closed by its close button", [list] { Menus().ClosePopUpMenu(&Object(list)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open("MainScene");
        Menus().ShowPopUpMenu(&Object(list));
        Seconds(0.5f);
        c.close();
        Seconds(0.5f);
        Menus().ShowPopUpMenu(&Object(list));
        // Outlasts the 1.2 s of the close that was under way, which would have hidden the list if
        // reopening had not cancelled it.
        Seconds(2);
        EXPECT_TRUE(Active(list));
        EXPECT_TRUE(IsOpen(list));

        // Now two closes overlap. The first starts at 0 s, the list reopens at 0.5 s, and the
        // second close starts at 0.8 s.
        Menus().ClosePopUpMenu(&Object(list));
        Seconds(0.5f);
        Menus().ShowPopUpMenu(&Object(list));
        Seconds(0.3f);
        Menus().ClosePopUpMenu(&Object(list));
        // This is 1.9 s after the first close but 1.1 s after the second, so the list must still
        // be active; 0.2 s later the second close has run its 1.2 s and hides it.
        Seconds(1.1f);
        EXPECT_TRUE(Active(list)) << "the earlier close does not cut the newer close's animation short";
        Seconds(0.2f);
        EXPECT_FALSE(Active(list));
    }
}

TEST_F(MainSceneStartTest, AfterTheWrapFromTheLastSceneOnlyTheCarouselMenuIsOpen) {
    // Set before the scene opens, because the main scene reads the flag as it starts and clears it
    // again.
    GlobalVariables::loadingMainFromLast = true;
    Prefs::SetInt("appStartedNumber", 3);  // the rate prompt would open
    Open("MainScene");
    EXPECT_TRUE(IsOpen("Canvas/PopUps/ScrollRect"));
    EXPECT_FALSE(IsOpen("Canvas/PopUps/PopUpRate"));
    EXPECT_FALSE(GlobalVariables::loadingMainFromLast);
    // Longer than a popup takes to close, so this also shows that the carousel menu was not left
    // closing.
    Seconds(1.3f);
    EXPECT_TRUE(Active("Canvas/PopUps/ScrollRect"));
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpRate"));
}

}  // namespace
}  // namespace md::test
