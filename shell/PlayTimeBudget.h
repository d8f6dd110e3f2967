// SPDX-License-Identifier: MIT
#pragma once
// The daily play-time limit the grown-ups set in the parents' corner, and the minutes played on
// each of the last seven days, kept in the preference store:
//   ParentsDailyMinutes   the limit in minutes a day (0: no limit, the default)
//   PlayTimeDay           the day being counted, "YYYY-MM-DD" (local time)
//   PlayTimeSeconds       seconds played on that day
//   PlayTimeExtraMinutes  minutes a grown-up added on that day
//   PlayTimeHistory       the days before it, newest first: "YYYY-MM-DD=SECONDS;..."
// A day starts at local midnight. The counted day only ever moves forward: with the clock set back
// the counting goes on for the later day already counted, so moving the clock gives no more time.
//
//   PlayTimeBudget::Count(1, Clock::Now());
//   if (PlayTimeBudget::Reached(Clock::Now())) ShowGoodbye();

#include <string>
#include <vector>

#include "engine/core/Clock.h"

namespace md {

class PlayTimeBudget {
public:
    static constexpr const char* kLimitKey = "ParentsDailyMinutes";
    static constexpr const char* kDayKey = "PlayTimeDay";
    static constexpr const char* kSecondsKey = "PlayTimeSeconds";
    static constexpr const char* kExtraKey = "PlayTimeExtraMinutes";
    static constexpr const char* kHistoryKey = "PlayTimeHistory";
    // The limits a grown-up can choose, in minutes a day; 0 is no limit.
    static constexpr int kChoices[] = {0, 10, 15, 20, 30, 45, 60};
    // What "ten more minutes" adds.
    static constexpr int kExtraStepMinutes = 10;
    // Days the history keeps, today included.
    static constexpr int kHistoryDays = 7;

    // The stored limit; a value that is no choice is read as the nearest choice, with a warning.
    static int LimitMinutes();
    static void SetLimitMinutes(int minutes);
    // The next (1) or previous (-1) choice, stopping at either end.
    static void StepLimit(int steps);

    // Adds whole `seconds` of play at local time `now` (the day rolls over at midnight).
    static void Count(int seconds, const DateTime& now);
    // Seconds played on the day counted at `now`.
    static double PlayedToday(const DateTime& now);
    // Seconds still allowed today; negative when over; a large number with no limit.
    static double SecondsLeft(const DateTime& now);
    // There is a limit and today's time is used up.
    static bool Reached(const DateTime& now);
    // A grown-up's "ten more minutes": counted from now if the time was already used up.
    static void AddTenMinutes(const DateTime& now);

    struct Day {
        std::string date;  // "YYYY-MM-DD"
        double seconds = 0;
    };
    // The last kHistoryDays days up to the day counted at `now`, oldest first, days without play
    // included with 0 seconds.
    static std::vector<Day> LastDays(const DateTime& now);

    // "YYYY-MM-DD" of a moment.
    static std::string DateOf(const DateTime& t);
    // "YYYY-MM-DD" of the day `daysBack` days before the day `day` ("YYYY-MM-DD").
    static std::string DayBefore(const std::string& day, int daysBack);
};

}  // namespace md
