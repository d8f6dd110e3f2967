// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "mainscene/VisitCalendar.h"

namespace md {
namespace {

// Runs KindOfVisit over pairs of dates and compares each answer with the kind its row expects. The
// rows sit at the edges of the rules: month ends, the leap day, the turn of the year and a clock
// set back. Dates are written day, month, year.
struct VisitCase {
    const char* what;
    CalendarDay last, today;
    VisitKind want;
};

TEST(KindOfVisit, DecidesSameDayNextDayOrBreakFromTheCalendarNumbers) {
    // Within one month the day numbers decide: 14 to 15 is the next day, 10 to 12 a break in the
    // month, and 20 back to 5 counts as the same day. Across months, a month's last day followed
    // by a 1st is enough, even from May 2019 to September 2023.
    const VisitCase cases[] = {
        {"next day in a month", {14, 6, 2021}, {15, 6, 2021}, VisitKind::NextDay},
        {"30 April to 1 May", {30, 4, 2021}, {1, 5, 2021}, VisitKind::NextDay},
        {"30 June to 1 July", {30, 6, 2021}, {1, 7, 2021}, VisitKind::NextDay},
        {"31 January to 1 February", {31, 1, 2021}, {1, 2, 2021}, VisitKind::NextDay},
        {"31 August to 1 September", {31, 8, 2021}, {1, 9, 2021}, VisitKind::NextDay},
        {"28 February to 1 March", {28, 2, 2021}, {1, 3, 2021}, VisitKind::NextDay},
        {"29 February to 1 March", {29, 2, 2020}, {1, 3, 2020}, VisitKind::NextDay},
        {"31 December to 1 January", {31, 12, 2021}, {1, 1, 2022}, VisitKind::NextDay},
        {"a 31st to a 1st of a later year", {31, 5, 2019}, {1, 9, 2023}, VisitKind::NextDay},
        {"30 January to 1 February", {30, 1, 2021}, {1, 2, 2021}, VisitKind::Break},
        {"29 April to 1 May", {29, 4, 2021}, {1, 5, 2021}, VisitKind::Break},
        {"27 February to 1 March", {27, 2, 2021}, {1, 3, 2021}, VisitKind::Break},
        {"30 December to 1 January", {30, 12, 2021}, {1, 1, 2022}, VisitKind::Break},
        {"31 December to 2 January", {31, 12, 2021}, {2, 1, 2022}, VisitKind::Break},
        {"later month, not the 1st", {30, 4, 2021}, {2, 5, 2021}, VisitKind::Break},
        {"same month a year later", {10, 3, 2020}, {11, 3, 2021}, VisitKind::Break},
        {"two days later in a month", {10, 3, 2021}, {12, 3, 2021}, VisitKind::BreakInMonth},
        {"weeks later in a month", {1, 3, 2021}, {28, 3, 2021}, VisitKind::BreakInMonth},
        {"same day", {10, 3, 2021}, {10, 3, 2021}, VisitKind::SameDay},
        {"clock set back in the month", {20, 3, 2021}, {5, 3, 2021}, VisitKind::SameDay},
        // Years are only compared for "later": an earlier year goes by the month rows.
        {"clock set back a year, next day", {10, 3, 2022}, {11, 3, 2021}, VisitKind::NextDay},
    };
    // KindOfVisit takes today first, the reverse of the row's order; both are CalendarDay, so a
    // swap would still compile.
    for (const auto& c : cases) EXPECT_EQ(KindOfVisit(c.today, c.last), c.want) << c.what;
}

}  // namespace
}  // namespace md
