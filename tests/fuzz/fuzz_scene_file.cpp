// SPDX-License-Identifier: MIT
// Scene files (and through them templates and every component field codec): any text is built or
// refused with a DataError.
#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFiles.h"
#include "engine/platform/App.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static md::SceneFiles* files = [] {
        md::RegisterEngineComponents();
        md::RegisterGameComponents();
        auto* f = new md::SceneFiles(md::DefaultAssetsDir());
        md::SceneFiles::SetCurrent(f);
        return f;
    }();
    try {
        nlohmann::json doc = md::SceneFiles::ParseJson(md::fuzz::Text(data, size), "Fuzz.json");
        files->PrepareDocument("Fuzz", doc, "Fuzz.json");
    } catch (const md::DataError&) {
    }
    return 0;
}
