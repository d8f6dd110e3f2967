// SPDX-License-Identifier: MIT
#pragma once
// Where the game's scene, template and animation files are when no option names a folder.

#include <filesystem>

namespace md {

// MARKETDAY_ASSETS when set; else share/marketday beside an installed executable; else, for a
// binary that runs from the build tree it was built in, the source tree's assets folder. The path
// is returned even when nothing is there, so that the error that follows can name it.
std::filesystem::path DefaultAssetsDir();

}  // namespace md
