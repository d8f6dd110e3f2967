// SPDX-License-Identifier: MIT
#pragma once
// Real numbers to and from text in one fixed form (a point for decimals, whatever the locale),
// the way std::from_chars and std::to_chars read and write them. Standard libraries without the
// floating-point forms of those two (the browser build's) get a fallback that behaves the same.
//
//   double d;
//   if (ReadWholeNumber("0.25", d)) ...    // d == 0.25; "0.25s", " 1" and "+1" are refused
//   ShortestText(12.5f) == "12.5"

#include <string>
#include <string_view>

namespace md {

// True when the whole of `text` is one number as std::from_chars reads it (a leading minus, no
// plus sign, no spaces, no hexadecimal); `out` is then that number.
bool ReadWholeNumber(std::string_view text, double& out);

// The shortest text that reads back as exactly `value`, as std::to_chars writes it: plain or
// scientific, whichever is shorter.
std::string ShortestText(float value);

// The fallback itself, built everywhere so that it can be checked against the standard library.
namespace number_text_fallback {
bool ReadWholeNumber(std::string_view text, double& out);
std::string ShortestText(float value);
}  // namespace number_text_fallback

}  // namespace md
