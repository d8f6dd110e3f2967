// SPDX-License-Identifier: MIT
// Input scripts: any text gives commands in time order or an error with a line.
#include <cmath>
#include <cstdlib>

#include "engine/platform/InputScript.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    md::ScriptError err;
    auto cmds = md::ParseInputScript(md::fuzz::Text(data, size), "fuzz.txt", err);
    if (!cmds) {
        if (err.message.rfind("fuzz.txt:", 0) != 0) std::abort();
        return 0;
    }
    for (size_t i = 0; i < cmds->size(); ++i) {
        const md::ScriptCommand& c = (*cmds)[i];
        if (!std::isfinite(c.at) || c.at < 0 || (i > 0 && c.at < (*cmds)[i - 1].at)) std::abort();
        if (!std::isfinite(c.a.x) || !std::isfinite(c.a.y) || !std::isfinite(c.b.x) || !std::isfinite(c.b.y)) std::abort();
    }
    return 0;
}
