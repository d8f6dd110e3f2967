// SPDX-License-Identifier: MIT
#include <emscripten.h>

#include "engine/platform/SystemLanguages.h"

namespace md {
namespace {

// The browser's languages, most wanted first ("pt-BR:en"), written into `out`.
EM_JS(int, md_page_languages, (char* out, int size), {
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    return stringToUTF8(list.join(':'), out, size);
});

}  // namespace

// Splits the joined list at its colons and keeps the order: "pt-BR:en" gives "pt-BR", then "en".
// Empty parts are skipped, so a page that names no language gives an empty list.
std::vector<std::string> SystemLanguages() {
    // stringToUTF8 writes at most 511 bytes and the closing zero here.
    char joined[512] = {};
    md_page_languages(joined, sizeof joined);
    std::vector<std::string> wishes;
    const std::string list(joined);
    for (size_t start = 0; start < list.size();) {
        auto end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) wishes.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return wishes;
}

}  // namespace md
