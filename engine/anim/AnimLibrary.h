// SPDX-License-Identifier: MIT
#pragma once
// Clip and controller files by name: assets/anim/<name>.json, read once and kept.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/AnimController.h"
#include "engine/anim/Clip.h"

namespace md {

class AnimLibrary {
public:
    // Where the files are. Until set: the "anim" folder of the current scene files' assets, else
    // of the assets folder the build knows.
    static void SetDirectory(std::filesystem::path dir);
    static std::filesystem::path Directory();

    // Throw DataError when the name is not a plain file name, the file is missing, or it is bad.
    static std::shared_ptr<const Clip> LoadClip(const std::string& name);
    static std::shared_ptr<const AnimController> LoadController(const std::string& name);

    // Forgets what was read (tests that rewrite files).
    static void Clear();
};

}  // namespace md
