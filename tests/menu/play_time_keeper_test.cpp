// SPDX-License-Identifier: MIT
// The daily play-time limit in play: time counts only while the main scene or a mini-game is in
// front, unpaused and in sight; the main scene gives way to the goodbye at once, a round is played
// to its end first; the goodbye stays until the next day or until a grown-up, through the gate,
// gives ten more minutes or turns the limit off.

#include "menu/PlayTimeKeeper.h"
#include "shell/PlayHistory.h"
#include "shell/PlayTimeBudget.h"
#include "tests/shell/GameTest.h"

namespace md::test {
namespace {

// Checks the daily limit by writing a budget to the prefs, opening a scene, letting time pass and
// reading back the stored seconds or the active scene. The main and goodbye scenes come from their
// files, while the mini-games are bare canvases whose end a test announces itself. Each test
// writes its budget before it opens a scene. The pause and game-over flags are static and outlast
// a scene, so tests that set them clear them again.
constexpr const char* kToday = "2026-05-04";  // the fixture's clock starts on this day at 10:00

class PlayTimeKeeperTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DefineSceneFromFile("MainScene");
        DefineSceneFromFile(PlayTimeKeeper::kGoodbyeScene);
        // A mini-game reduced to what the keeper looks at: the win screen of its canvas.
        for (const char* name : {"MiniGameTest", "LoadingAfterMiniGame"})
            DefineScene(name, [] {
                EnsurePersistentObjects();
                SceneObject& canvas = SceneObject::Create("Canvas");
                // The win screen exists from the start but is hidden; showing it is how a test
                // ends a round. The loading scene gets the same canvas, so only its name can be
                // the reason that its time does not count.
                SceneObject::Create("WinHolder", canvas.transform()).SetActive(false);
            });
    }
    // Writes a budget as if part of today had been played. A limit of 0 means there is none, yet
    // the seconds are still counted. The day is stored too, because the seconds belong to that day
    // alone.
    static void Limit(int minutes, int playedSeconds) {
        Prefs::SetInt(PlayTimeBudget::kLimitKey, minutes);
        Prefs::SetString(PlayTimeBudget::kDayKey, kToday);
        Prefs::SetInt(PlayTimeBudget::kSecondsKey, playedSeconds);
    }
    static int Played() { return Prefs::GetInt(PlayTimeBudget::kSecondsKey); }
    static void ShowWinScreen() { Object("Canvas/WinHolder").SetActive(true); }
};

struct CountCase {
    const char* name;
    const char* scene;
    bool paused;
    bool away;
    int expectedSeconds;
};

class PlayTimeCounting : public PlayTimeKeeperTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(PlayTimeCounting, CountsWhilePlayIsInFront) {
    const CountCase& c = GetParam();
    Limit(0, 0);
    Open(c.scene);
    MenuManager::gamePaused = c.paused;
    if (c.away) Engine::ApplicationPause(true);
    // Read after the scene has opened, so only the three seconds below are compared.
    const int before = Played();
    Seconds(3);
    EXPECT_EQ(Played() - before, c.expectedSeconds);
    // The flag is static and would pause the next test. The check above is an EXPECT, so this line
    // is reached even when it fails.
    MenuManager::gamePaused = false;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayTimeCounting,
                         ::testing::Values(CountCase{"MainScene", "MainScene", false, false, 3},
                                           CountCase{"MiniGame", "MiniGameTest", false, false, 3},
                                           CountCase{"Paused", "MiniGameTest", true, false, 0},
                                           CountCase{"WindowHidden", "MiniGameTest", false, true, 0},
                                           CountCase{"LoadingScene", "LoadingAfterMiniGame", false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayTimeKeeperTest, ComingBackToTheWindowCountsAgain) {
    Limit(0, 0);
    Open("MiniGameTest");
    // Two seconds pass out of sight and two in sight; only the second pair may be counted.
    Engine::ApplicationPause(true);
    Seconds(2);
    Engine::ApplicationPause(false);
    Seconds(2);
    EXPECT_EQ(Played(), 2);
}

TEST_F(PlayTimeKeeperTest, TheMainSceneGivesWayToTheGoodbyeOnceTheTimeIsUsed) {
    // Ten minutes are 600 seconds. From 598, one second leads to 599 and the main scene stays; the
    // next reaches 600 and brings the goodbye, where the count stops.
    Limit(10, 598);
    Open("MainScene");
    Seconds(1);
    EXPECT_EQ(ActiveScene(), "MainScene");
    Seconds(2);
    EXPECT_EQ(ActiveScene(), PlayTimeKeeper::kGoodbyeScene);
    EXPECT_EQ(Played(), 600);
    Seconds(5);
    EXPECT_EQ(Played(), 600) << "the goodbye is no play";
}

TEST_F(PlayTimeKeeperTest, ARoundIsPlayedToItsEndAndItsWinScreenShownFirst) {
    Limit(10, 599);
    Open("MiniGameTest");
    // The budget is used up after the first of these 20 seconds, but a running round is not
    // interrupted.
    Seconds(20);
    EXPECT_EQ(ActiveScene(), "MiniGameTest");
    ShowWinScreen();
    // Half a second before the win screen's time is over the scene must still be there; one second
    // later, half a second past it, the goodbye must have come.
    Seconds(PlayTimeKeeper::kWinScreenSeconds - 0.5f);
    EXPECT_EQ(ActiveScene(), "MiniGameTest");
    Seconds(1);
    EXPECT_EQ(ActiveScene(), PlayTimeKeeper::kGoodbyeScene);
}

TEST_F(PlayTimeKeeperTest, ARoundThatEndsWithoutAWinScreenEndsTooAndAReplaySaysGoodNightAtOnce) {
    Limit(10, 599);
    Open("MiniGameTest");
    Seconds(2);
    // The other sign of a finished round: the flag alone, with the win screen still hidden. It
    // gets the same waiting time.
    GlobalVariables::miniGameIsOver = true;
    Seconds(PlayTimeKeeper::kWinScreenSeconds + 0.5f);
    EXPECT_EQ(ActiveScene(), PlayTimeKeeper::kGoodbyeScene);
    // The win screen's replay, once the time is used up.
    GlobalVariables::miniGameIsOver = false;
    Open("MiniGameTest");
    // Two frames are enough: with the time already used up, a newly opened round is not played to
    // its end and no win screen is waited for.
    Frames(2);
    EXPECT_EQ(ActiveScene(), PlayTimeKeeper::kGoodbyeScene);
}

TEST_F(PlayTimeKeeperTest, TheGoodbyeSpeaksAndStaysUntilTheNextDay) {
    Limit(10, 600);
    Open("MainScene");
    Frames(2);
    ASSERT_EQ(ActiveScene(), PlayTimeKeeper::kGoodbyeScene);
    Seconds(2);
    EXPECT_EQ(Speech::Saying(), "Time to rest. Good night! See you tomorrow.");
    Seconds(60);
    EXPECT_EQ(ActiveScene(), PlayTimeKeeper::kGoodbyeScene);
    // The stored day is 4 May and the clock now says 5 May, so the goodbye gives way within a few
    // frames.
    Clock::SetStart(*DateTime::ParseIso("2026-05-05T07:30:00"));
    Frames(3);
    EXPECT_EQ(ActiveScene(), "MainScene");
}

TEST_F(PlayTimeKeeperTest, AClockSetBackKeepsTheGoodbye) {
    Limit(10, 600);
    Open(PlayTimeKeeper::kGoodbyeScene);
    // 3 May also differs from the stored 4 May, so a new day has to mean a later one. Otherwise
    // turning the clock back would end the goodbye.
    Clock::SetStart(*DateTime::ParseIso("2026-05-03T10:00:00"));
    Seconds(2);
    EXPECT_EQ(ActiveScene(), PlayTimeKeeper::kGoodbyeScene);
}

TEST_F(PlayTimeKeeperTest, AGrownUpGivesTenMoreMinutesOrTurnsTheLimitOffThroughTheGate) {
    for (const char* button : {"ButtonTenMore", "ButtonLimitOff"}) {
        Limit(10, 600);
        // The extra minutes given in the first round of the loop would leave time over in the
        // second, and the goodbye would have no reason to stay.
        Prefs::SetInt(PlayTimeBudget::kExtraKey, 0);
        Open(PlayTimeKeeper::kGoodbyeScene);
        const std::string panel = std::string("Canvas/GrownUps/Panel/") + button;
        Tap("Canvas/ButtonGrownUps");
        ASSERT_NE(ParentalGate::Current(), nullptr) << "the gear asks the gate first";
        EXPECT_FALSE(Active("Canvas/GrownUps"));
        ParentalGate::Current()->Submit(ParentalGate::Current()->answer());
        Frames(1);
        ASSERT_TRUE(Active("Canvas/GrownUps"));
        Tap(panel);
        Frames(2);
        EXPECT_EQ(ActiveScene(), "MainScene") << button;
        // Two more seconds show that the choice lasts and the keeper does not send the player
        // straight back to the goodbye.
        Seconds(2);
        EXPECT_EQ(ActiveScene(), "MainScene") << button;
    }
    // Holds for the second button, which comes last; the first round had left the limit at 10.
    EXPECT_EQ(PlayTimeBudget::LimitMinutes(), 0);
}

TEST_F(PlayTimeKeeperTest, TheBackKeyClosesTheGrownUpsChoicesElseLeavesTheGame) {
    Limit(10, 600);
    Open(PlayTimeKeeper::kGoodbyeScene);
    // The choices are shown directly, without the gate, since only the back key is tested. Its
    // first press closes them and must not also quit; the second finds nothing to close and quits.
    Object("Canvas/GrownUps").SetActive(true);
    PressBack();
    EXPECT_FALSE(Active("Canvas/GrownUps"));
    EXPECT_FALSE(Engine::quitRequested());
    PressBack();
    EXPECT_TRUE(Engine::quitRequested());
}

}  // namespace
}  // namespace md::test

namespace md::test {
namespace {

TEST_F(PlayTimeKeeperTest, EachRoundsEndIsKeptWithItsStarsForTheHistoryPage) {
    Limit(0, 0);
    // Two rounds end with a win screen and the one without stars by the flag alone, so both kinds
    // of ending must be recorded. The best result is in the middle, so neither the first nor the
    // last value would pass for it.
    for (int stars : {2, 3, 0}) {
        Open("MiniGameTest");
        Seconds(1);
        // Set before the round's end is shown, so that the stars are in place when the round is
        // recorded.
        AnimationEvents::starsToPlay = stars;
        if (stars) ShowWinScreen();
        else GlobalVariables::miniGameIsOver = true;
        Seconds(1);
        // Cleared before the next scene opens, or that round would begin as already over.
        GlobalVariables::miniGameIsOver = false;
    }
    const PlayHistory::Game game = PlayHistory::Of("MiniGameTest", Clock::Now());
    EXPECT_EQ(game.rounds, 3) << "each round once, however long its end shows";
    EXPECT_EQ(game.bestStars, 3);
    // The last play is kept as text that starts with the date, so its first ten characters are the
    // day.
    EXPECT_EQ(game.last.substr(0, 10), kToday);
    EXPECT_EQ(PlayHistory::Of("MiniGameShopping", Clock::Now()).rounds, 0);
    // A week later the rounds have gone from the page; the last time played stays.
    const DateTime weekLater = *DateTime::ParseIso("2026-05-11T10:00:00");
    // 4 May to 11 May is exactly seven days, and by then the rounds no longer count.
    EXPECT_EQ(PlayHistory::Of("MiniGameTest", weekLater).rounds, 0);
    EXPECT_EQ(PlayHistory::Of("MiniGameTest", weekLater).last, game.last);
}

}  // namespace
}  // namespace md::test
