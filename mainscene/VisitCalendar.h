// SPDX-License-Identifier: MIT
#pragma once
// Which kind of return a visit is, from the calendar numbers of today and of the last visit
// alone: the same day, the next day, or a break that restarts the reward series.

namespace md {

struct CalendarDay {
    int day = 1, month = 1, year = 1;
};

enum class VisitKind {
    SameDay,
    NextDay,
    Break,
    // Two or more days later within the same month: restarts like any break, but the restart
    // animates the "DayOne" tile.
    BreakInMonth,
};

// The rows are tried in order: a later year counts as the next day only from a 31st to a 1st;
// within one month number the difference of days decides (a clock set back is the same day);
// across month numbers only a 1st that follows the last day of the old month counts (February
// ends on the 28th or later). The years are not compared beyond "later"; the new month need not
// follow the old one.
VisitKind KindOfVisit(CalendarDay today, CalendarDay last);

}  // namespace md
