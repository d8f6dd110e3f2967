// SPDX-License-Identifier: MIT
#include "shell/PlayTimeBudget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace md {
namespace {

// Counts play time per day in the preference store and works out what is left of the limit. The
// queries find the counted day through CountedDay and write nothing; Count and AddTenMinutes first
// call BeginCounting, which makes that day the stored one. The stored seconds and extra minutes
// belong to the stored day alone, so both read as 0 for a new day even before it rolls over. Days
// are compared as text, which works because YYYY-MM-DD sorts in time order.
constexpr double kSecondsPerDay = 86400;
constexpr int kMinutesPerDay = 24 * 60;

// A damaged value is reported once for what it holds, not on every frame that reads it.
void WarnOnce(const std::string& message) {
    static std::string last;
    if (message == last) return;
    last = message;
    Log::Warning(message);
}

// The length is checked as well, since comparing days as text relies on their fixed width.
bool IsDate(const std::string& text) { return text.size() == 10 && DateTime::ParseIso(text + "T00:00:00").has_value(); }

// The stored day, or empty when none is stored; a damaged one counts as today (it keeps its
// seconds, so nothing played is forgotten and no time is given back).
std::string StoredDay(const std::string& today) {
    if (!Prefs::HasKey(PlayTimeBudget::kDayKey)) return {};
    std::string day = Prefs::GetString(PlayTimeBudget::kDayKey);
    if (IsDate(day)) return day;
    WarnOnce(std::string("preference ") + PlayTimeBudget::kDayKey + " holds \"" + day + "\", not a day YYYY-MM-DD; it is taken as today, " + today);
    return today;
}

int StoredNonNegative(const char* key) {
    const int value = Prefs::GetInt(key, 0);
    if (value >= 0) return value;
    WarnOnce(std::string("preference ") + key + " holds " + std::to_string(value) + ", below 0; 0 is used");
    return 0;
}

// The day being counted at `now`: today, unless a later day was already counted.
std::string CountedDay(const DateTime& now) {
    const std::string today = PlayTimeBudget::DateOf(now);
    const std::string stored = StoredDay(today);
    // An empty stored day sorts before every date, so today wins. With "2024-03-02" stored and the
    // clock set back to 2024-03-01, the later day stays.
    return std::max(today, stored);
}

bool StoredDayIs(const std::string& day) { return StoredDay(day) == day; }

double SecondsOn(const std::string& day) { return StoredDayIs(day) ? StoredNonNegative(PlayTimeBudget::kSecondsKey) : 0; }
// A day's extra minutes, at most a day's worth (a damaged value cannot overflow the sums).
int ExtraOn(const std::string& day) {
    return StoredDayIs(day) ? std::min(StoredNonNegative(PlayTimeBudget::kExtraKey), kMinutesPerDay) : 0;
}

std::vector<PlayTimeBudget::Day> ReadHistory() {
    std::vector<PlayTimeBudget::Day> days;
    std::stringstream in(Prefs::GetString(PlayTimeBudget::kHistoryKey));
    std::string entry;
    while (std::getline(in, entry, ';')) {
        const size_t eq = entry.find('=');
        char* end = nullptr;
        const double seconds = eq == std::string::npos ? -1 : std::strtod(entry.c_str() + eq + 1, &end);
        // The test for a missing '=' comes first, because `end` is still null then. The others
        // refuse a bad date, no number at all, and text after the number ("90x"). The range is
        // written as a negated condition so that NaN fails it too.
        if (eq == std::string::npos || !IsDate(entry.substr(0, eq)) || end == entry.c_str() + eq + 1 || *end ||
            !(seconds >= 0 && seconds <= kSecondsPerDay)) {
            WarnOnce(std::string("preference ") + PlayTimeBudget::kHistoryKey + ": \"" + entry + "\" is not DAY=SECONDS; that entry is left out");
            continue;
        }
        days.push_back({entry.substr(0, eq), seconds});
    }
    return days;
}

// Starts counting `today`: the day counted so far goes into the history, which keeps only the days
// the history page shows.
void RollOverTo(const std::string& today) {
    std::vector<PlayTimeBudget::Day> days = ReadHistory();
    // The old day and its seconds must be read before the keys are overwritten below. Putting them
    // in front keeps the history newest first.
    const std::string previous = Prefs::GetString(PlayTimeBudget::kDayKey);
    if (IsDate(previous)) days.insert(days.begin(), {previous, static_cast<double>(StoredNonNegative(PlayTimeBudget::kSecondsKey))});
    const std::string oldest = PlayTimeBudget::DayBefore(today, PlayTimeBudget::kHistoryDays - 1);
    std::string text;
    for (const PlayTimeBudget::Day& d : days) {
        // For 2024-03-08 the oldest day kept is 2024-03-02. Today and later days stay out, since
        // today's seconds have their own key.
        if (d.date < oldest || d.date >= today) continue;
        if (!text.empty()) text += ';';
        text += d.date + "=" + std::to_string(static_cast<long long>(d.seconds));
    }
    Prefs::SetString(PlayTimeBudget::kHistoryKey, text);
    Prefs::SetString(PlayTimeBudget::kDayKey, today);
    // Both counters start again with the day; left as they were, yesterday's play and extra
    // minutes would count for today.
    Prefs::SetInt(PlayTimeBudget::kSecondsKey, 0);
    Prefs::SetInt(PlayTimeBudget::kExtraKey, 0);
}

// The day counted at `now`, made the stored one: a new day rolls over, a damaged day text is
// mended to today and keeps its seconds.
std::string BeginCounting(const DateTime& now) {
    const std::string day = CountedDay(now);
    // Damaged text passes StoredDayIs and so does not roll over; the second branch sees that the
    // raw text differs and replaces it, leaving the counters alone.
    if (!Prefs::HasKey(PlayTimeBudget::kDayKey) || !StoredDayIs(day)) RollOverTo(day);
    else if (Prefs::GetString(PlayTimeBudget::kDayKey) != day) Prefs::SetString(PlayTimeBudget::kDayKey, day);
    return day;
}

}  // namespace

std::string PlayTimeBudget::DateOf(const DateTime& t) { return t.Iso().substr(0, 10); }

std::string PlayTimeBudget::DayBefore(const std::string& day, int daysBack) {
    // The day must parse. Going back in seconds from midnight crosses month ends by itself: one
    // day before "2024-03-01" is "2024-02-29".
    const DateTime midnight = *DateTime::ParseIso(day + "T00:00:00");
    return DateOf(midnight.AddSeconds(-kSecondsPerDay * daysBack));
}

int PlayTimeBudget::LimitMinutes() {
    const int stored = Prefs::GetInt(kLimitKey, 0);
    // Starting from 0 and replacing only on a strictly smaller distance, a tie goes to the lower
    // choice: 25 is read as 20, and 5 as 0, which is no limit. The 0LL widens the subtraction, so
    // even extreme stored values cannot overflow it.
    int nearest = 0;
    for (int choice : kChoices)
        if (std::llabs(0LL + choice - stored) < std::llabs(0LL + nearest - stored)) nearest = choice;
    if (nearest != stored)
        WarnOnce(std::string("preference ") + kLimitKey + " holds " + std::to_string(stored) +
                 ", not one of 0, 10, 15, 20, 30, 45, 60 minutes; " + std::to_string(nearest) + " is used");
    return nearest;
}

void PlayTimeBudget::SetLimitMinutes(int minutes) {
    Prefs::SetInt(kLimitKey, minutes);
    Prefs::Save();
}

void PlayTimeBudget::StepLimit(int steps) {
    constexpr int count = static_cast<int>(std::size(kChoices));
    // LimitMinutes returns one of the choices, so the search always finds it. From 20 (index 3)
    // one step up gives 30; from 60 a step up stays at 60.
    const int* at = std::find(std::begin(kChoices), std::end(kChoices), LimitMinutes());
    const int index = std::clamp(static_cast<int>(at - std::begin(kChoices)) + steps, 0, count - 1);
    SetLimitMinutes(kChoices[index]);
}

void PlayTimeBudget::Count(int seconds, const DateTime& now) {
    // Leaves before BeginCounting, so a call without play never starts a new day.
    if (seconds <= 0) return;
    // Has to come before the sum: it rolls the counters over, so the seconds are added to the
    // right day.
    const std::string day = BeginCounting(now);
    // Added as double and capped, so the total still fits the int it is stored as. Nothing is
    // saved here, unlike in AddTenMinutes.
    const double total = std::min<double>(SecondsOn(day) + seconds, std::numeric_limits<int>::max());
    Prefs::SetInt(kSecondsKey, static_cast<int>(total));
}

double PlayTimeBudget::PlayedToday(const DateTime& now) { return SecondsOn(CountedDay(now)); }

double PlayTimeBudget::SecondsLeft(const DateTime& now) {
    const int limit = LimitMinutes();
    // Keeps Reached false when there is no limit.
    if (limit == 0) return std::numeric_limits<double>::max();
    const std::string day = CountedDay(now);
    // A limit of 30 with 10 extra and 1500 seconds played leaves 40 * 60 - 1500 = 900 seconds.
    return (limit + ExtraOn(day)) * 60.0 - SecondsOn(day);
}

bool PlayTimeBudget::Reached(const DateTime& now) { return SecondsLeft(now) <= 0; }

void PlayTimeBudget::AddTenMinutes(const DateTime& now) {
    const std::string day = BeginCounting(now);
    const double allowed = (LimitMinutes() + ExtraOn(day)) * 60.0;
    // Starts from the allowance or the time played, whichever is more. With a limit of 30 and 600
    // seconds played, extra becomes 10. With 2000 played, past the 1800 allowed, 2600 seconds
    // round up to 44 minutes and extra is 14, which leaves 640 seconds. Rounding down would give
    // less than ten minutes.
    const double from = std::max(allowed, SecondsOn(day));
    const int extra = static_cast<int>(std::ceil((from + kExtraStepMinutes * 60.0) / 60.0)) - LimitMinutes();
    Prefs::SetInt(kExtraKey, extra);
    Prefs::Save();
}

std::vector<PlayTimeBudget::Day> PlayTimeBudget::LastDays(const DateTime& now) {
    const std::string today = CountedDay(now);
    std::vector<Day> stored = ReadHistory();
    std::vector<Day> days;
    for (int back = kHistoryDays - 1; back >= 0; --back) {
        Day d{DayBefore(today, back), 0};
        if (back == 0) d.seconds = SecondsOn(today);
        // A day without an entry keeps its 0; if a date stands twice in the history, the later
        // entry counts.
        for (const Day& s : stored)
            if (s.date == d.date) d.seconds = s.seconds;
        days.push_back(d);
    }
    return days;
}

}  // namespace md
