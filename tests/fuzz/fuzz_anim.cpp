// SPDX-License-Identifier: MIT
// Animation clip and animator files: any text is read or refused with a DataError. The first byte
// chooses which kind the rest is read as.
#include "engine/anim/AnimController.h"
#include "engine/anim/Clip.h"
#include "engine/data/SceneFiles.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    md::LoadContext ctx;
    ctx.file = "Fuzz.json";
    try {
        nlohmann::json j = md::SceneFiles::ParseJson(md::fuzz::Text(data + 1, size - 1), ctx.file);
        if (data[0] & 1) md::Clip::Read(j, "Fuzz", ctx);
        else md::AnimController::Read(j, "Fuzz", ctx);
    } catch (const md::DataError&) {
    }
    return 0;
}
