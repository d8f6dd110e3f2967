// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>

#include "app/App.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mainscene/DailyRewards.h"
#include "mainscene/VisitTime.h"
#include "tests/support/LoggedFaults.h"

namespace md {
namespace {

// Plays visits to the main scene on chosen local dates and checks what the reward component makes
// of two stored preferences, the series day in LevelReward and the last visit in VremeQuit. A test
// may first write both with Stored; Visit then builds the scene, sets the clock and runs one
// frame, after which the panel has arrived or stays hidden. Preferences outlive the engine reset
// inside Visit, so repeated calls act as one player coming back. Collecting and the count-up are
// followed through the coin label and the animator states.
constexpr Color kDimTile{0.5f, 0.5f, 0.5f, 0.5f};

// One visit of the main scene: the reward panel with its day tiles, built in code, and the
// component, started at a given local time.
class DailyRewardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();  // operations by name need the registered types
        InstallAnimation();
        Engine::Reset();
        Prefs::ResetInMemory();
        // A static member survives Engine::Reset, so the series day of one test would otherwise be
        // visible in the next.
        DailyRewards::LevelReward = 0;
    }
    void TearDown() override {
        Engine::Reset();
        // The start time set by a visit would otherwise stay in force for tests elsewhere in the
        // same program.
        Clock::UseSystemTime();
    }

    // The engine is reset but the preferences are not: that is what makes a second call a later
    // visit and not a first one. The clock is set before the component exists, since the date is
    // judged in its first frame.
    void Visit(DateTime now) {
        Engine::Reset();
        Clock::SetStart(now);
        SceneObject& panel = SceneObject::Create("DailyReward");
        panel.AddComponent<Animator>().SetController("DailyReward");
        SceneObject::Create("Dim", panel.transform()).AddComponent<Image>();
        Transform* at = &panel.transform();
        // Each object becomes the parent of the next, which yields the path that Coins looks up.
        // The name AnimationHolder occurs twice on it, so the label has to be found by its full
        // path.
        for (const char* name : {"AnimationHolder", "Body", "CoinsHolder", "AnimationHolder"})
            at = &SceneObject::Create(name, *at).transform();
        // The text is no number on purpose: a label that reads "0" after the first frame must have
        // been written during the start.
        SceneObject::Create("Text", *at).AddComponent<Text>().text = "label text of the scene";

        // Day 1 sits inside an extra object with an animator of its own. A restarted series may
        // play on either of the two, and the tests tell them apart by name.
        SceneObject& dayOne = SceneObject::Create("DayOne", panel.transform());
        dayOne.AddComponent<Animator>().SetController("DailyRewardDay");
        for (int day = 1; day <= 6; ++day) {
            Transform& parent = day == 1 ? dayOne.transform() : panel.transform();
            SceneObject& tile = SceneObject::Create("Day" + std::to_string(day), parent);
            tile.AddComponent<Animator>().SetController(day == 6 ? "DailyRewardDaySix" : "DailyRewardDay");
            SceneObject::Create("Image", tile.transform()).AddComponent<Image>().color = kDimTile;
        }
        // The sixth day's prize, which its tile's animation shows.
        SceneObject::Create("SixthPrize", Find::Require("Day6").transform()).SetActive(false);
        // The component comes last, when the panel and the tiles it works on are already in the
        // scene.
        rewards = &SceneObject::Create("Rewards").AddComponent<DailyRewards>();
        Frames(1);
    }
    // The app goes away at `now`: the visit time is written.
    void QuitAt(DateTime now) {
        // Quitting does not clear the scene here, so labels and states could still be read
        // afterwards.
        Clock::SetStart(now);
        Engine::ApplicationQuit();
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(dt);
    }
    static std::string StateOf(const std::string& name) {
        return Find::Require(name).Require<Animator>().GetCurrentStateName();
    }
    static Color TileColour(int day) {
        return Find::Require("Day" + std::to_string(day)).transform().Require("Image").gameObject().Require<Image>().color;
    }
    static std::string Coins() {
        return Find::Require("DailyReward").transform().Find("AnimationHolder/Body/CoinsHolder/AnimationHolder/Text")
            ->gameObject().Require<Text>().text;
    }
    // A stored series day and last visit, as an earlier run left them.
    static void Stored(int level, const std::string& lastVisit) {
        // Both values have to be in place before Visit, which runs the frame that reads them.
        Prefs::SetInt("LevelReward", level);
        Prefs::SetString("VremeQuit", lastVisit);
    }

    DailyRewards* rewards = nullptr;
};

TEST_F(DailyRewardsTest, TheFirstRunShowsNothingAndTheNextDayGivesDayOneWithAHundredCoins) {
    Visit({2021, 4, 29, 9, 0, 0});
    EXPECT_EQ(StateOf("DailyReward"), "Hidden");
    // The default of -1 tells a stored 0 from a missing key, so the first visit must really have
    // written the value.
    EXPECT_EQ(Prefs::GetInt("LevelReward", -1), 0);
    EXPECT_EQ(Coins(), "0");
    QuitAt({2021, 4, 29, 9, 30, 0});
    EXPECT_EQ(Prefs::GetString("VremeQuit"), "2021-04-29 09:30:00");

    Visit({2021, 4, 30, 8, 0, 0});
    EXPECT_EQ(StateOf("DailyReward"), "DailyRewardArrival");
    EXPECT_EQ(StateOf("Day1"), "DailyRewardDay");
    EXPECT_EQ(TileColour(1), Color::White());
    // Only the tile of the day reached is lit; the others keep the dim colour they were built
    // with.
    EXPECT_EQ(TileColour(2), kDimTile);
    EXPECT_EQ(Prefs::GetInt("LevelReward"), 1);
    rewards->Collect();
    // 90 frames are 1.5 s, enough for ten steps of 0.07 s.
    Frames(90);
    EXPECT_EQ(Coins(), "100");
}

// Each row stores a day and a last visit and names the day expected after the new one. Calendar
// neighbours count by date and not by hours: 23:59 to 00:01 over New Year advances the series from
// 4 to 5. A gap of two days, a finished series and a stored 9 all lead back to day 1.
TEST_F(DailyRewardsTest, ConsecutiveDaysAdvanceTheSeriesAndBreaksRestartIt) {
    struct Case {
        const char* what;
        const char* last;
        DateTime today;
        int level, wantLevel;
        const char* wantTile;  // the tile that plays "DailyRewardDay"
    } cases[] = {
        {"30 April to 1 May", "2021-04-30 21:00:00", {2021, 5, 1, 7, 0, 0}, 2, 3, "Day3"},
        {"28 February to 1 March", "2021-02-28 12:00:00", {2021, 3, 1, 12, 0, 0}, 2, 3, "Day3"},
        {"31 December to 1 January", "2021-12-31 23:59:00", {2022, 1, 1, 0, 1, 0}, 4, 5, "Day5"},
        {"31 January to 1 February", "2021-01-31 10:00:00", {2021, 2, 1, 10, 0, 0}, 0, 1, "Day1"},
        {"day 5 to day 6", "2021-06-10 10:00:00", {2021, 6, 11, 10, 0, 0}, 5, 6, "Day6"},
        {"after day 6 the series starts again", "2021-06-11 10:00:00", {2021, 6, 12, 10, 0, 0}, 6, 1, "Day1"},
        {"30 January to 1 February", "2021-01-30 10:00:00", {2021, 2, 1, 10, 0, 0}, 3, 1, "Day1"},
        {"a break of days within a month", "2021-06-10 10:00:00", {2021, 6, 13, 10, 0, 0}, 3, 1, "DayOne"},
        {"a stored day beyond the series", "2021-06-10 10:00:00", {2021, 6, 11, 10, 0, 0}, 9, 1, "Day1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::ResetInMemory();
        Stored(c.level, c.last);
        Visit(c.today);
        EXPECT_EQ(StateOf("DailyReward"), "DailyRewardArrival");
        EXPECT_EQ(DailyRewards::LevelReward, c.wantLevel);
        EXPECT_EQ(Prefs::GetInt("LevelReward"), c.wantLevel);
        EXPECT_EQ(StateOf(c.wantTile), "DailyRewardDay");
        // The lit tile follows the series day even where the outer object plays the animation:
        // after a break within a month DayOne moves, yet the picture of Day1 turns white.
        EXPECT_EQ(TileColour(c.wantLevel), Color::White());
        if (std::string(c.wantTile) == "DayOne") {
            // Of the two nested animators only one may play.
            EXPECT_EQ(StateOf("Day1"), "Idle");
        }
    }
}

TEST_F(DailyRewardsTest, ASameDayVisitOrAClockSetBackShowsAndStoresNothing) {
    // The first date is the evening of the stored day, the second lies six days before it.
    for (DateTime today : {DateTime{2021, 6, 10, 22, 0, 0}, DateTime{2021, 6, 4, 8, 0, 0}}) {
        Prefs::ResetInMemory();
        Stored(3, "2021-06-10 10:00:00");
        Visit(today);
        EXPECT_EQ(StateOf("DailyReward"), "Hidden");
        EXPECT_EQ(DailyRewards::LevelReward, 3);
        // Were the earlier date stored instead, 5 June would count as the day after the last visit
        // and give another reward.
        EXPECT_EQ(Prefs::GetString("VremeQuit"), "2021-06-10 10:00:00");
        for (int day = 1; day <= 6; ++day) EXPECT_EQ(StateOf("Day" + std::to_string(day)), "Idle");
    }
}

// Going into a mini-game neither pauses nor quits the app, so the visit must already be on record
// when the child leaves the main scene, whatever the panel was doing at the time.
TEST_F(DailyRewardsTest, LeavingTheMainSceneAndComingBackTheSameDayKeepsTheSeriesDay) {
    struct Case {
        const char* what;
        int storedLevel, wantLevel;
        std::function<void(DailyRewards&)> beforeLeaving;
    } cases[] = {
        {"before collecting", 2, 3, [](DailyRewards&) {}},
        {"during the count-up", 2, 3, [this](DailyRewards& r) { r.Collect(); Frames(20); }},
        {"after taking day 6", 5, 6, [](DailyRewards& r) { r.TakeSixthReward(); }},
        {"with the panel still arriving", 0, 1, [](DailyRewards&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::ResetInMemory();
        Stored(c.storedLevel, "2021-06-10 10:00:00");
        Visit({2021, 6, 11, 14, 0, 0});
        ASSERT_EQ(DailyRewards::LevelReward, c.wantLevel);
        c.beforeLeaving(*rewards);

        for (DateTime later : {DateTime{2021, 6, 11, 14, 5, 0}, DateTime{2021, 6, 11, 17, 30, 0}}) {
            // Leaving and returning is modelled by Visit alone, with no pause or quit in between,
            // so only what was stored during the earlier visit can keep the panel hidden.
            Visit(later);
            EXPECT_EQ(StateOf("DailyReward"), "Hidden");
            EXPECT_EQ(DailyRewards::LevelReward, c.wantLevel);
            EXPECT_EQ(Prefs::GetInt("LevelReward"), c.wantLevel);
        }
        Visit({2021, 6, 12, 9, 0, 0});  // the next day still follows on
        EXPECT_EQ(StateOf("DailyReward"), "DailyRewardArrival");
        // After day 6 the series begins again at 1; otherwise the day rises by one, for example
        // from 3 to 4.
        EXPECT_EQ(DailyRewards::LevelReward, c.wantLevel == 6 ? 1 : c.wantLevel + 1);
    }
}

TEST_F(DailyRewardsTest, TheFirstVisitIsOnRecordEvenWhenTheAppIsNeverPausedOrQuit) {
    Visit({2021, 6, 10, 10, 0, 0});
    EXPECT_EQ(StateOf("DailyReward"), "Hidden");
    // There is no QuitAt before this visit. The panel can arrive only if the first visit had
    // stored its time on its own.
    Visit({2021, 6, 11, 10, 0, 0});
    EXPECT_EQ(StateOf("DailyReward"), "DailyRewardArrival");
    EXPECT_EQ(DailyRewards::LevelReward, 1);
}

TEST_F(DailyRewardsTest, TheRewardIsTakenOnceAndCountsUpInTenStepsBeforeThePanelLeaves) {
    Stored(2, "2021-06-10 10:00:00");
    Visit({2021, 6, 11, 10, 0, 0});
    ASSERT_EQ(DailyRewards::LevelReward, 3);

    std::vector<std::string> shown;
    std::vector<double> when;
    // Notes the label only when it has changed, together with the engine time, so `shown` and
    // `when` stay in step and the gaps between the entries are the step times.
    auto watch = [&] {
        if (shown.empty() || shown.back() != Coins()) {
            shown.push_back(Coins());
            when.push_back(Time::time());
        }
    };
    watch();
    rewards->TakeReward();
    watch();
    rewards->Collect();  // a second press does nothing
    // 100 frames of 0.01 s cover the ten steps of 0.07 s with time to spare for the departure.
    for (int i = 0; i < 100; ++i) {
        Frames(1, 0.01f);
        watch();
    }
    const std::vector<std::string> want{"0", "30", "60", "90", "120", "150", "180", "210", "240", "270", "300"};
    EXPECT_EQ(shown, want);
    // The start at index 2 leaves out the wait before the first step. The tolerance is one frame
    // of 0.01 s, because a step can show only on a frame.
    for (size_t i = 2; i < when.size(); ++i) EXPECT_NEAR(when[i] - when[i - 1], 0.07, 0.0101) << i;
    EXPECT_TRUE(rewards->rewardTaken());
    EXPECT_EQ(StateOf("DailyReward"), "DailyRewardDeparting");
    EXPECT_EQ(Prefs::GetString("VremeQuit"), "2021-06-11 10:00:00");
}

// A step is a tenth of the amount, rounded down, but at least 1. For 125 the steps are 12, ten of
// them reach 120 and a last one of 5 ends on 125; for 7 the count goes up by ones. An amount of 0
// leaves the label alone, yet the panel still departs.
TEST_F(DailyRewardsTest, TheCountUpEndsOnItsTargetForAnyAmount) {
    struct Case {
        int start, amount;
        std::vector<std::string> want;
    } cases[] = {
        {0, 125, {"12", "24", "36", "48", "60", "72", "84", "96", "108", "120", "125"}},
        {0, 7, {"1", "2", "3", "4", "5", "6", "7"}},
        {50, 100, {"60", "70", "80", "90", "100", "110", "120", "130", "140", "150"}},
        {0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        Prefs::ResetInMemory();
        Visit({2021, 6, 11, 10, 0, 0});
        // Has to come after Visit, whose first frame sets the label itself.
        Find::Require("DailyReward").transform().Find("AnimationHolder/Body/CoinsHolder/AnimationHolder/Text")
            ->gameObject().Require<Text>().text = std::to_string(c.start);
        std::vector<std::string> shown;
        bool departed = false;
        // Starting the routine by name allows amounts that no series day would give.
        rewards->StartRoutine("moneyCounter", {c.amount});
        for (int i = 0; i < 200; ++i) {
            if (Coins() != std::to_string(c.start) && (shown.empty() || shown.back() != Coins())) shown.push_back(Coins());
            // The departure is looked for on each frame, because after two seconds the panel may
            // already have moved on to another state.
            departed = departed || StateOf("DailyReward") == "DailyRewardDeparting";
            Frames(1, 0.01f);
        }
        EXPECT_EQ(shown, c.want);
        EXPECT_TRUE(departed) << "the routine reached its end";
        EXPECT_TRUE(Prefs::HasKey("VremeQuit"));
    }
}

TEST_F(DailyRewardsTest, DaySixCountsNothingAndLeavesOnlyThroughItsOwnCall) {
    Stored(5, "2021-06-10 10:00:00");
    Visit({2021, 6, 11, 10, 0, 0});
    ASSERT_EQ(DailyRewards::LevelReward, 6);
    for (const char* take : {"TakeReward", "Collect", "TakeSixthReward"}) {
        SCOPED_TRACE(take);
        // The methods are called by name, and the result has to be true: a name that was not found
        // would leave label and panel unchanged too and make the checks below pass for nothing.
        ASSERT_TRUE(rewards->Call(take));
        Frames(60);
        EXPECT_EQ(Coins(), "0");
        // In contrast to days 1 to 5, none of the three calls sends the panel away; it stays until
        // HideAfterSixtDay is called.
        EXPECT_EQ(StateOf("DailyReward"), "DailyRewardArrival");
    }
    EXPECT_TRUE(rewards->rewardTaken());
    ASSERT_TRUE(rewards->Call("HideAfterSixtDay"));
    EXPECT_EQ(StateOf("DailyReward"), "DailyRewardDeparting");
}

// One and the same evening, 30 April 2021 at 22:15, written month first with PM, with dots, and
// day first with slashes. Each must be recognised as the day before 1 May and take the series from
// 1 to 2.
TEST_F(DailyRewardsTest, OldCultureFormsOfTheLastVisitStillCount) {
    struct Case {
        const char* stored;
        DateTime today;
    } cases[] = {
        {"4/30/2021 10:15:00 PM", {2021, 5, 1, 9, 0, 0}},
        {"30.04.2021 22:15:00", {2021, 5, 1, 9, 0, 0}},
        {"30/04/2021 22:15:00", {2021, 5, 1, 9, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::ResetInMemory();
        Stored(1, c.stored);
        Visit(c.today);
        EXPECT_EQ(StateOf("DailyReward"), "DailyRewardArrival");
        EXPECT_EQ(DailyRewards::LevelReward, 2);
        QuitAt({2021, 5, 1, 9, 5, 0});
        EXPECT_EQ(Prefs::GetString("VremeQuit"), "2021-05-01 09:05:00") << "rewritten in the fixed form";
    }
}

TEST_F(DailyRewardsTest, AnUnreadableLastVisitShowsNoPanelAndIsReplacedAtTheNextPause) {
    test::ExpectLoggedWarning("cannot be read");
    Stored(4, "Freitag, 30. April 2021");
    // The capture must begin before the visit, since the stored text is read and reported during
    // its first frame.
    Log::StartCapture();
    Visit({2021, 5, 1, 9, 0, 0});
    EXPECT_EQ(StateOf("DailyReward"), "Hidden");
    EXPECT_EQ(Prefs::GetInt("LevelReward"), 4);
    // The text is kept as it was, along with the series day of 4, until a pause writes a readable
    // time over it.
    EXPECT_EQ(Prefs::GetString("VremeQuit"), "Freitag, 30. April 2021");
    EXPECT_TRUE(Log::CapturedContaining("Freitag, 30. April 2021"));
    Log::TakeCaptured();

    Engine::ApplicationPause(false);  // coming back stores nothing
    EXPECT_EQ(Prefs::GetString("VremeQuit"), "Freitag, 30. April 2021");
    Engine::ApplicationPause(true);
    EXPECT_EQ(ParseVisitTime(Prefs::GetString("VremeQuit")), (DateTime{2021, 5, 1, 9, 0, 0}));
}

}  // namespace
}  // namespace md
