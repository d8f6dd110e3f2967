// SPDX-License-Identifier: MIT
#include <cstdlib>

#include "engine/platform/SystemLanguages.h"

namespace md {
namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

// As gettext reads them: LANGUAGE's list ("de:fr"), then the first of LC_ALL, LC_MESSAGES and
// LANG that is set.
std::vector<std::string> SystemLanguages() {
    std::vector<std::string> wishes;
    const std::string list = Variable("LANGUAGE");
    for (size_t start = 0; start < list.size();) {
        auto end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) wishes.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (std::string value = Variable(name); !value.empty()) {
            wishes.push_back(std::move(value));
            break;
        }
    }
    return wishes;
}

}  // namespace md
