// SPDX-License-Identifier: MIT
#include "mainscene/VisitTime.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace md {
namespace {

// Reads the digits at the front of `s`, advancing past them.
std::optional<int> TakeNumber(std::string_view& s, size_t& digits) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars accepts a minus sign but no leading space or plus, and reports a number too large
    // for int as an error. On failure neither the text nor digits has changed.
    if (ec != std::errc() || value < 0) return std::nullopt;
    digits = static_cast<size_t>(end - s.data());
    s.remove_prefix(digits);
    return value;
}

// The text moves on only when the character matches, so callers can use this for optional
// characters too.
bool TakeChar(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

void SkipSpaces(std::string_view& s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
}

// "AM"/"PM" (either case, with or without dots) at the front; nothing for none.
std::optional<bool> ReadMeridiem(std::string_view s) {
    // The whole rest of the text must be the marker: "a.m." becomes "AM", while "AM " with a space
    // behind it is refused.
    std::string letters;
    for (char c : s)
        if (c != '.') letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (letters == "AM") return false;
    if (letters == "PM") return true;
    return std::nullopt;
}

// The three numbers in the order written. Which one is the year is settled later, from
// firstDigits, the separator and the AM/PM marker.
struct DatePart {
    int first = 0, second = 0, third = 0;
    size_t firstDigits = 0;
    char separator = 0;
};

std::optional<DatePart> TakeDate(std::string_view& s) {
    DatePart d;
    size_t digits = 0;
    auto a = TakeNumber(s, d.firstDigits);
    if (!a || s.empty()) return std::nullopt;
    d.separator = s.front();
    if (d.separator != '/' && d.separator != '.' && d.separator != '-') return std::nullopt;
    s.remove_prefix(1);
    auto b = TakeNumber(s, digits);
    // Both separators must be the same, so "25.10/2019" is refused.
    if (!b || !TakeChar(s, d.separator)) return std::nullopt;
    auto c = TakeNumber(s, digits);
    if (!c) return std::nullopt;
    if (d.separator == '.') TakeChar(s, '.');  // some cultures end the short date with a dot
    d.first = *a;
    d.second = *b;
    d.third = *c;
    return d;
}

}  // namespace

// The zero padding gives a four-digit year at the front, which ParseVisitTime takes as its sign
// for year first.
std::string FormatVisitTime(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

// Reads date, time and optional marker from left to right, and only then assigns day, month and
// year, because the marker comes last yet decides their order.
std::optional<DateTime> ParseVisitTime(std::string_view text) {
    std::string_view s = text;
    SkipSpaces(s);
    auto date = TakeDate(s);
    if (!date) return std::nullopt;
    if (!TakeChar(s, 'T')) SkipSpaces(s);

    size_t digits = 0;
    auto hour = TakeNumber(s, digits);
    if (!hour || !TakeChar(s, ':')) return std::nullopt;
    auto minute = TakeNumber(s, digits);
    if (!minute || !TakeChar(s, ':')) return std::nullopt;
    auto second = TakeNumber(s, digits);
    if (!second) return std::nullopt;
    SkipSpaces(s);
    std::optional<bool> pm;
    if (!s.empty()) {
        pm = ReadMeridiem(s);
        if (!pm) return std::nullopt;
    }

    DateTime t;
    const bool yearFirst = date->firstDigits == 4;
    if (yearFirst) {
        if (pm) return std::nullopt;
        t.year = date->first, t.month = date->second, t.day = date->third;
    } else if (pm) {
        // The twelve-hour clock goes with the month-first short date (en-US).
        if (date->separator != '/' || *hour < 1 || *hour > 12) return std::nullopt;
        // Taking the hour modulo 12 first turns 12 AM into 0 and keeps 12 PM at 12; 3 PM becomes
        // 15.
        t.month = date->first, t.day = date->second, t.year = date->third;
        *hour = *hour % 12 + (*pm ? 12 : 0);
    } else {
        if (date->separator == '-') return std::nullopt;
        // Without a marker the day comes first: "10/11/2019 11:00:00" is 10 November, but with AM
        // at the end it is October 11.
        t.day = date->first, t.month = date->second, t.year = date->third;
    }
    t.hour = *hour, t.minute = *minute, t.second = *second;
    // Only upper limits are tested for the time, since TakeNumber has already refused negative
    // values.
    if (!IsValidDate(t.year, t.month, t.day) || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}

}  // namespace md
