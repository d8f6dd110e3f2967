// SPDX-License-Identifier: MIT
// The build list: any text gives at least one plain scene name or a DataError.
#include <cstdlib>

#include "engine/data/SceneFiles.h"
#include "engine/platform/App.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto names = md::ParseBuildList(md::SceneFiles::ParseJson(md::fuzz::Text(data, size), "build.json"), "build.json");
        if (names.empty()) std::abort();
        for (auto& n : names) md::SceneFiles::CheckPlainName(n, "scene");
    } catch (const md::DataError&) {
    }
    return 0;
}
