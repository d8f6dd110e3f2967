// SPDX-License-Identifier: MIT
#include "engine/core/NumberText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace md {

namespace number_text_fallback {

// Stands in for from_chars with strtod: what only strtod would accept is refused first, then the
// whole text must be consumed. `out` is written only on success.
bool ReadWholeNumber(std::string_view text, double& out) {
    // strtod also takes what from_chars refuses: leading spaces, a plus sign, hexadecimal.
    std::string_view digits = text.substr(text.starts_with('-') ? 1 : 0);
    // The check looks past one leading minus, so "-", "--5" and "- 5" are refused as well.
    if (digits.empty() || digits.front() == '+' || digits.front() == '-' || std::isspace(static_cast<unsigned char>(digits.front())) ||
        (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')))
        return false;
    const std::string copy(text);  // strtod needs the end marked
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
}

std::string ShortestText(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The fewest significant digits that read back as the same float, in scientific form.
    char sci[32];
    // Tries 1 to 9 significant digits; nine are enough for any float, so the last try holds even
    // without the break. 12.5f stops at "1.25e+01".
    for (int precision = 0; precision < 9; ++precision) {
        std::snprintf(sci, sizeof sci, "%.*e", precision, static_cast<double>(value));
        if (std::strtof(sci, nullptr) == value) break;
    }
    // Split it into sign, digits and exponent, then write it plain too and keep the shorter.
    std::string s(sci);
    const size_t e = s.find('e');
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::string mantissa = s.substr(0, e);
    // The sign comes from the text, not from a comparison with zero, so -0.0f gives "-0".
    const bool negative = mantissa.starts_with('-');
    std::string digits;
    // Keeping only digits also drops the decimal separator, whichever one the locale made snprintf
    // write.
    for (char c : mantissa)
        if (c >= '0' && c <= '9') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;

    std::string plain;
    // For 12.5f the digits are "125" and the exponent 1, so the point goes after two digits:
    // "12.5". For 0.001f it is -2, which puts two zeros after "0.".
    const int pointAt = exponent + 1;  // digits before the decimal point
    if (pointAt <= 0) {
        plain = "0." + std::string(static_cast<size_t>(-pointAt), '0') + digits;
    } else if (static_cast<size_t>(pointAt) >= digits.size()) {
        plain = digits + std::string(static_cast<size_t>(pointAt) - digits.size(), '0');
    } else {
        plain = digits.substr(0, static_cast<size_t>(pointAt)) + "." + digits.substr(static_cast<size_t>(pointAt));
    }
    if (digits == "0") plain = "0";
    // A tie goes to the plain form: 10000 stays "10000" beside "1e+04", while 100000 becomes
    // "1e+05".
    const std::string& shorter = scientific.size() < plain.size() ? scientific : plain;
    return negative ? "-" + shorter : shorter;
}

}  // namespace number_text_fallback

#if defined(__cpp_lib_to_chars)

bool ReadWholeNumber(std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars reports no error for "0.25s", it just stops at the "s"; comparing the end refuses
    // it.
    return ec == std::errc() && end == text.data() + text.size();
}

std::string ShortestText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the string is built up to `end`.
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

#else

// The namespace must be spelled out: without it the call would find this same function and never
// return.
bool ReadWholeNumber(std::string_view text, double& out) { return number_text_fallback::ReadWholeNumber(text, out); }
std::string ShortestText(float value) { return number_text_fallback::ShortestText(value); }

#endif

}  // namespace md
