// SPDX-License-Identifier: MIT
#include "mainscene/VisitCalendar.h"

namespace md {
namespace {

// The day a month was last seen on must reach for the 1st of another month to follow it.
int LastDayNeeded(int month) {
    switch (month) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
        case 4: case 6: case 9: case 11: return 30;
        default: return 28;  // February, leap years included
    }
}

}  // namespace

VisitKind KindOfVisit(CalendarDay t, CalendarDay q) {
    if (t.year > q.year) return q.day == 31 && t.day == 1 ? VisitKind::NextDay : VisitKind::Break;
    if (t.month == q.month) {
        const int days = t.day - q.day;
        if (days <= 0) return VisitKind::SameDay;
        return days == 1 ? VisitKind::NextDay : VisitKind::BreakInMonth;
    }
    if (t.day != 1) return VisitKind::Break;
    return q.day >= LastDayNeeded(q.month) ? VisitKind::NextDay : VisitKind::Break;
}

}  // namespace md
