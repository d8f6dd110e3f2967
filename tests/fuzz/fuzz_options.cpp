// SPDX-License-Identifier: MIT
// The command line, and the dates it and the preference file carry: any words give options or an
// error, any text a date or nothing. Words are separated by NUL bytes.
#include <cstdlib>

#include "engine/core/Clock.h"
#include "engine/platform/Options.h"
#include "mainscene/VisitTime.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = md::fuzz::Text(data, size);
    md::ParseVisitTime(text);
    md::DateTime::ParseIso(text);
    std::vector<std::string> args;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\0') {
            args.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    md::OptionsError err;
    if (!md::ParseOptions(args, err) && err.message.empty()) std::abort();
    return 0;
}
