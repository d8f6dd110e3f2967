// SPDX-License-Identifier: MIT
#pragma once
// Reading the text of a preference file: a JSON object whose values are whole numbers (32-bit) or
// text. A value of any other kind, or a number out of range, costs only that key; only a file that
// is not an object at all counts as damaged.

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace md {

using PrefsEntry = std::variant<int, std::string>;

struct PrefsReading {
    std::map<std::string, PrefsEntry, std::less<>> values;
    // One line per key whose value could not be read and was left out.
    std::vector<std::string> dropped;
    // Why the file as a whole could not be read; empty when it could.
    std::string damage;
};

PrefsReading ReadPrefsText(std::string_view text);

}  // namespace md
