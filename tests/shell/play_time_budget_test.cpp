// SPDX-License-Identifier: MIT
// The daily play-time limit's bookkeeping: seconds counted per day, the day starting at local
// midnight, a clock set back giving no more time, a grown-up's ten more minutes, the seven days
// of the history page, and damaged stored values read without losing what was played.

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "shell/PlayHistory.h"
#include "shell/PlayTimeBudget.h"
#include "tests/support/LoggedFaults.h"

namespace md {
namespace {

// Checks play-time bookkeeping without a real clock: each test passes the moment it wants, parsed
// here from ISO text, to static functions that keep their state in Prefs. A test stores a starting
// state, counts seconds or grants extra time, then reads the outcome back through the query
// functions or straight from the stored keys. Because that state is shared by the whole process,
// the fixture clears it before each test. Expected warnings are announced before the call that
// reads the damaged value.
DateTime At(const char* iso) { return *DateTime::ParseIso(iso); }

class PlayTimeBudgetTest : public ::testing::Test {
protected:
    // Without this reset, seconds, limits and history stored by one test would count in the next.
    void SetUp() override {
        Prefs::ResetInMemory();
        Log::ResetForTests();
    }
    // Writes the day and its seconds directly, bypassing Count, so no roll-over happens and the
    // limit, extra time and history stay as they were.
    static void Played(const char* day, int seconds) {
        Prefs::SetString(PlayTimeBudget::kDayKey, day);
        Prefs::SetInt(PlayTimeBudget::kSecondsKey, seconds);
    }
};

TEST_F(PlayTimeBudgetTest, NoLimitIsTheDefaultAndIsNeverReached) {
    // More seconds than a day holds (86400), so a limit of 0 has to mean "no limit" rather than
    // "nothing left".
    PlayTimeBudget::Count(100000, At("2026-05-04T10:00:00"));
    EXPECT_EQ(PlayTimeBudget::LimitMinutes(), 0);
    EXPECT_FALSE(PlayTimeBudget::Reached(At("2026-05-04T10:00:00")));
}

// Each case: what was stored, when the counting happens, and what is left of a 10-minute limit.
struct DayCase {
    const char* name;
    // Empty means nothing is stored beforehand; storedSeconds is then ignored.
    const char* storedDay;
    int storedSeconds;
    const char* now;
    int counted;
    const char* expectedDay;
    // Seconds played, not seconds left; the test also derives from it whether the limit is
    // reached.
    int expectedPlayed;
};

class PlayTimeDays : public PlayTimeBudgetTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(PlayTimeDays, CountsOnTheRightDay) {
    const DayCase& c = GetParam();
    PlayTimeBudget::SetLimitMinutes(10);
    if (*c.storedDay) Played(c.storedDay, c.storedSeconds);
    PlayTimeBudget::Count(c.counted, At(c.now));
    EXPECT_EQ(Prefs::GetString(PlayTimeBudget::kDayKey), c.expectedDay);
    EXPECT_EQ(PlayTimeBudget::PlayedToday(At(c.now)), c.expectedPlayed);
    // Ten minutes are 600 seconds, and reaching the limit exactly is enough: 570 + 30 is reached,
    // 5 after midnight is not.
    EXPECT_EQ(PlayTimeBudget::Reached(At(c.now)), c.expectedPlayed >= 600);
}

// When the clock goes back, the later stored day stays and keeps adding up: 600 + 5 = 605 even
// though "now" is the day before. The last argument names each case after its first field, so
// those names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayTimeDays,
    ::testing::Values(
        DayCase{"FirstPlayEver", "", 0, "2026-05-04T10:00:00", 30, "2026-05-04", 30},
        DayCase{"SameDayAddsUp", "2026-05-04", 570, "2026-05-04T23:59:59", 30, "2026-05-04", 600},
        DayCase{"MidnightStartsAFreshDay", "2026-05-04", 600, "2026-05-05T00:00:00", 5, "2026-05-05", 5},
        DayCase{"ClockSetBackKeepsTheLaterDay", "2026-05-05", 600, "2026-05-04T12:00:00", 5, "2026-05-05", 605},
        DayCase{"ClockSetBackAYearStillCountsOn", "2026-05-05", 590, "2025-05-05T12:00:00", 20, "2026-05-05", 610}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayTimeBudgetTest, ReachedOnlyOnceTheWholeLimitIsPlayedAndNotTheNextDay) {
    PlayTimeBudget::SetLimitMinutes(15);
    Played("2026-05-04", 899);
    EXPECT_FALSE(PlayTimeBudget::Reached(At("2026-05-04T20:00:00")));
    EXPECT_DOUBLE_EQ(PlayTimeBudget::SecondsLeft(At("2026-05-04T20:00:00")), 1);
    PlayTimeBudget::Count(1, At("2026-05-04T20:00:00"));
    EXPECT_TRUE(PlayTimeBudget::Reached(At("2026-05-04T20:00:00")));
    // Nothing is counted yet on the next day, and it already has its whole limit.
    EXPECT_FALSE(PlayTimeBudget::Reached(At("2026-05-05T07:00:00")));
    // The stored day is still 2026-05-04 here, so the fresh 900 seconds come from comparing dates
    // at query time, not from a roll-over by Count.
    EXPECT_DOUBLE_EQ(PlayTimeBudget::SecondsLeft(At("2026-05-05T07:00:00")), 900);
}

TEST_F(PlayTimeBudgetTest, TenMoreMinutesCountFromWhatWasPlayedAndEndWithTheDay) {
    PlayTimeBudget::SetLimitMinutes(10);
    Played("2026-05-04", 600);
    // The limit is used up at this point (600 of 600), so what is left afterwards is exactly the
    // grant.
    PlayTimeBudget::AddTenMinutes(At("2026-05-04T18:00:00"));
    EXPECT_DOUBLE_EQ(PlayTimeBudget::SecondsLeft(At("2026-05-04T18:00:00")), 600);
    // Asked twice, twice as long.
    PlayTimeBudget::AddTenMinutes(At("2026-05-04T18:00:00"));
    EXPECT_DOUBLE_EQ(PlayTimeBudget::SecondsLeft(At("2026-05-04T18:00:00")), 1200);
    // A limit lowered below what was already played: the ten minutes start from now.
    PlayTimeBudget::SetLimitMinutes(10);
    Played("2026-05-04", 2400);
    // Played leaves the extra time alone, so the two grants above must be cleared by hand.
    Prefs::SetInt(PlayTimeBudget::kExtraKey, 0);
    PlayTimeBudget::AddTenMinutes(At("2026-05-04T18:00:00"));
    // 2400 seconds played against a limit of 600 is 1800 over, so the grant has to cover those as
    // well as the new 600.
    EXPECT_DOUBLE_EQ(PlayTimeBudget::SecondsLeft(At("2026-05-04T18:00:00")), 600);
    // The next day has only its own limit.
    PlayTimeBudget::Count(1, At("2026-05-05T09:00:00"));
    EXPECT_DOUBLE_EQ(PlayTimeBudget::SecondsLeft(At("2026-05-05T09:00:00")), 599);
}

TEST_F(PlayTimeBudgetTest, TheLimitStepsThroughItsChoicesAndStopsAtTheEnds) {
    // The second 60 is a step past the top choice, which must change nothing.
    const int up[] = {10, 15, 20, 30, 45, 60, 60};
    for (int expected : up) {
        PlayTimeBudget::StepLimit(1);
        EXPECT_EQ(PlayTimeBudget::LimitMinutes(), expected);
    }
    // Six steps lead from 60 down to 0; the seventh tries to go below.
    for (int i = 0; i < 7; ++i) PlayTimeBudget::StepLimit(-1);
    EXPECT_EQ(PlayTimeBudget::LimitMinutes(), 0);
    // The fallback of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(Prefs::GetInt(PlayTimeBudget::kLimitKey, -1), 0);
}

TEST_F(PlayTimeBudgetTest, TheHistoryKeepsSevenDaysWithTheDaysWithoutPlay) {
    Played("2026-04-20", 300);  // too old for the page: dropped at the next roll-over
    PlayTimeBudget::Count(120, At("2026-04-28T09:00:00"));
    PlayTimeBudget::Count(60, At("2026-04-30T09:00:00"));
    PlayTimeBudget::Count(30, At("2026-05-04T09:00:00"));
    // The seven days include today and run oldest first, so index 0 is 2026-04-28 and index 6 is
    // 2026-05-04.
    const auto days = PlayTimeBudget::LastDays(At("2026-05-04T22:00:00"));
    ASSERT_EQ(days.size(), 7u);
    const std::pair<const char*, double> expected[] = {{"2026-04-28", 120}, {"2026-04-29", 0}, {"2026-04-30", 60}, {"2026-05-01", 0},
                                                       {"2026-05-02", 0},   {"2026-05-03", 0},   {"2026-05-04", 30}};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(days[i].date, expected[i].first);
        EXPECT_EQ(days[i].seconds, expected[i].second) << days[i].date;
    }
    // Stored newest first, without empty days and without today, whose 30 seconds are still under
    // the day's own keys.
    EXPECT_EQ(Prefs::GetString(PlayTimeBudget::kHistoryKey), "2026-04-30=60;2026-04-28=120");
}

TEST_F(PlayTimeBudgetTest, DamagedValuesAreNamedAndNothingPlayedIsLost) {
    test::ExpectLoggedWarning("preference ParentsDailyMinutes holds 17");
    Prefs::SetInt(PlayTimeBudget::kLimitKey, 17);
    // 17 is not one of the choices StepLimit offers; it reads as 15.
    EXPECT_EQ(PlayTimeBudget::LimitMinutes(), 15);

    test::ExpectLoggedWarning("preference PlayTimeDay holds \"yesterday\"");
    Played("yesterday", 500);
    // With an unreadable day the seconds are taken as today's; the next Count adds to them and
    // stores a proper date.
    EXPECT_EQ(PlayTimeBudget::PlayedToday(At("2026-05-04T10:00:00")), 500);
    PlayTimeBudget::Count(10, At("2026-05-04T10:00:00"));
    EXPECT_EQ(Prefs::GetString(PlayTimeBudget::kDayKey), "2026-05-04");
    EXPECT_EQ(PlayTimeBudget::PlayedToday(At("2026-05-04T10:00:00")), 510);

    test::ExpectLoggedWarning("preference PlayTimeHistory: \"2026-05-01=lots\" is not DAY=SECONDS");
    Prefs::SetString(PlayTimeBudget::kHistoryKey, "2026-05-02=40;2026-05-01=lots");
    const auto days = PlayTimeBudget::LastDays(At("2026-05-04T10:00:00"));
    // Index 4 is 2026-05-02: the damaged entry beside it does not take the good one along.
    EXPECT_EQ(days[4].seconds, 40);
}

// Values out of all reason (a file edited by hand, or damaged) are read as the nearest sensible
// ones, and no sum overflows.
TEST_F(PlayTimeBudgetTest, ValuesOutOfReasonAreReadAsSensibleOnes) {
    test::ExpectLoggedWarning("preference ParentsDailyMinutes holds -2147483648");
    Prefs::SetInt(PlayTimeBudget::kLimitKey, std::numeric_limits<int>::min());
    EXPECT_EQ(PlayTimeBudget::LimitMinutes(), 0);

    // All four would pass as floating-point numbers, yet none is a possible day: 90000 is more
    // than the 86400 seconds of one.
    for (const char* entry : {"2026-05-03=1e300", "2026-05-02=nan", "2026-05-02=inf", "2026-05-02=90000"})
        test::ExpectLoggedWarning(std::string("preference PlayTimeHistory: \"") + entry + "\" is not DAY=SECONDS");
    Prefs::SetString(PlayTimeBudget::kHistoryKey, "2026-05-03=1e300;2026-05-02=nan;2026-05-02=inf;2026-05-02=90000;2026-05-01=40");
    const auto days = PlayTimeBudget::LastDays(At("2026-05-04T10:00:00"));
    // 2026-05-01, the one sound entry, is still read after four rejected ones.
    EXPECT_EQ(days[3].seconds, 40);
    EXPECT_EQ(days[4].seconds, 0);
    EXPECT_EQ(days[5].seconds, 0);

    Prefs::SetInt(PlayTimeBudget::kLimitKey, 10);
    Played("2026-05-04", 100);
    Prefs::SetInt(PlayTimeBudget::kExtraKey, std::numeric_limits<int>::max());
    // Extra time is capped at 1440 minutes: (10 + 1440) * 60 - 100 = 86900 seconds.
    EXPECT_EQ(PlayTimeBudget::SecondsLeft(At("2026-05-04T10:00:00")), (10 + 24 * 60) * 60 - 100) << "at most a day's extra minutes";
    // Granting on top of the largest int must not wrap round to a negative allowance.
    PlayTimeBudget::AddTenMinutes(At("2026-05-04T10:00:00"));
    EXPECT_GT(PlayTimeBudget::SecondsLeft(At("2026-05-04T10:00:00")), 0);
}

TEST_F(PlayTimeBudgetTest, ADamagedRoundEntryIsNamedAndTheOthersCount) {
    test::ExpectLoggedWarning("preference PlayedRounds: \"2026-05-04 MiniGameShopping many 3\" is not DAY SCENE ROUNDS STARS");
    Prefs::SetString(PlayHistory::kRoundsKey, "2026-05-04 MiniGameShopping many 3;2026-05-03 MiniGameShopping 2 1");
    PlayHistory::RoundPlayed("MiniGameShopping", 2, At("2026-05-04T12:00:00"));
    const PlayHistory::Game g = PlayHistory::Of("MiniGameShopping", At("2026-05-04T12:00:00"));
    // Two rounds from the sound entry plus the new one; the damaged entry adds neither rounds nor
    // its 3 stars, so the best is the new round's 2.
    EXPECT_EQ(g.rounds, 3);
    EXPECT_EQ(g.bestStars, 2);
    EXPECT_EQ(g.last, "2026-05-04T12:00:00");
}

}  // namespace
}  // namespace md
