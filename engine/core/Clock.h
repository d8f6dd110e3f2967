// SPDX-License-Identifier: MIT
#pragma once
// The local wall clock. It starts at the system's local time, or at a time given on the command
// line, and then runs with the game's real (unscaled) time, so headless runs repeat exactly.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace md {

struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t subTicks = 0;  // 100-nanosecond intervals within the second

    // 100-nanosecond intervals since 0001-01-01 00:00:00.
    int64_t Ticks() const;
    static DateTime FromTicks(int64_t ticks);
    // Seconds between two moments (b - a).
    static double SecondsBetween(const DateTime& a, const DateTime& b) {
        return static_cast<double>(b.Ticks() - a.Ticks()) / 1e7;
    }
    DateTime AddSeconds(double s) const { return FromTicks(Ticks() + static_cast<int64_t>(s * 1e7)); }

    // "YYYY-MM-DDTHH:MM:SS", the form of the command line and of stored times.
    static std::optional<DateTime> ParseIso(std::string_view text);
    std::string Iso() const;
    bool operator==(const DateTime&) const = default;
};

bool IsValidDate(int year, int month, int day);

class Clock {
public:
    static DateTime Now();
    // The clock starts at `start` now (tests, --now).
    static void SetStart(const DateTime& start);
    // Back to the system's local time.
    static void UseSystemTime();
};

}  // namespace md
