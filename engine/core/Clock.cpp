// SPDX-License-Identifier: MIT
#include "engine/core/Clock.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"

namespace md {
namespace {

// Turns dates into a count of ticks and back, reads and writes their ISO form, and runs a wall
// clock on top. Shifting a moment goes through the tick count, so carries over minutes, months and
// leap years need no code of their own. The clock keeps one start moment and the unscaled time at
// which it was taken; a reading is that start plus the unscaled time passed since.
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;

// Days from 0001-01-01 to the given date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as months 10 and 11 of the year before, so a leap day ends its
    // year and one formula fits the month lengths. For 0001-01-01, y becomes 0, doy and doe are
    // 306, and 306 - 719468 + 719162 gives day 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysSince1970 = era * 146097 + doe - 719468;
    return daysSince1970 + 719162;  // 0001-01-01 lies 719162 days before 1970-01-01
}

// The inverse of DaysFromCivil, on the same years starting in March: day 0 gives z = 306, yoe 0
// and mp 10, hence day 1, month 1, and the year moves up from 0 to 1.
void CivilFromDays(int64_t days, int& y, int& m, int& d) {
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

struct ClockState {
    bool fixedStart = false;
    DateTime start;
    double startRealTime = 0;
};
ClockState& S() {
    static ClockState s;
    return s;
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int max = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= max;
}

int64_t DateTime::Ticks() const {
    return DaysFromCivil(year, month, day) * kTicksPerDay +
           (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond + subTicks;
}

DateTime DateTime::FromTicks(int64_t ticks) {
    DateTime t;
    int64_t days = ticks / kTicksPerDay;
    int64_t rest = ticks % kTicksPerDay;
    CivilFromDays(days, t.year, t.month, t.day);
    int64_t secs = rest / kTicksPerSecond;
    t.subTicks = rest % kTicksPerSecond;
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    return t;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    DateTime t;
    char sep = 0;
    int consumed = 0;
    std::string s(text);
    // %n is not counted among the seven conversions; comparing its value with the length rejects
    // trailing text.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &sep, &t.hour, &t.minute,
                    &t.second, &consumed) != 7 ||
        consumed != static_cast<int>(s.size()) || (sep != 'T' && sep != ' '))
        return std::nullopt;
    // %2d also accepts a sign, hence the checks below zero.
    if (!IsValidDate(t.year, t.month, t.day) || t.hour > 23 || t.minute > 59 || t.second > 59 || t.hour < 0 ||
        t.minute < 0 || t.second < 0)
        return std::nullopt;
    return t;
}

std::string DateTime::Iso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

DateTime Clock::Now() {
    ClockState& s = S();
    // The system clock is read once, then not again until UseSystemTime clears the flag.
    if (!s.fixedStart) {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        s.start = DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
        s.startRealTime = Time::unscaledTime();
        s.fixedStart = true;
    }
    return s.start.AddSeconds(Time::unscaledTime() - s.startRealTime);
}

void Clock::SetStart(const DateTime& start) {
    S().fixedStart = true;
    S().start = start;
    S().startRealTime = Time::unscaledTime();
}

void Clock::UseSystemTime() { S().fixedStart = false; }

}  // namespace md
