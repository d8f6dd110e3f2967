// SPDX-License-Identifier: MIT
#pragma once
// Rich-text markup around log lines: colour, size, bold and italics. The message goes in as it
// is, braces and all.

#include <string>
#include <string_view>

namespace md {

// The rich-text colour names, in their fixed order.
enum class Colors {
    aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey, lightblue, lime,
    magenta, maroon, navy, olive, purple, red, silver, teal, white, yellow
};

// The colour's name as the markup writes it ("red"); empty for a value outside the list.
std::string_view ColorName(Colors color);

class StringLoggingExtensions {
public:
    static std::string Colored(std::string_view message, Colors color);
    static std::string Colored(std::string_view message, std::string_view colorCode);
    static std::string Sized(std::string_view message, int size);
    static std::string Bold(std::string_view message);
    static std::string Italics(std::string_view message);
};

}  // namespace md
