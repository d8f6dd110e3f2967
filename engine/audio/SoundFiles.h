// SPDX-License-Identifier: MIT
#pragma once
// Where the sound files among the assets are. The build renders them into its own assets folder,
// which an install puts beside the rest, so a game run from its build tree (which reads the source
// tree's assets) looks there too.

#include <filesystem>
#include <string>
#include <vector>

namespace md {

// The folders looked in, in order: the assets folder of the open scenes (else the default one),
// then, in a build that lets its binaries read the source tree's assets, the assets it made.
std::vector<std::filesystem::path> SoundFileFolders();

// The first folder's copy of `file` (a path inside the assets folder), or empty when none has it.
std::filesystem::path LocateSoundFile(const std::string& file);

}  // namespace md
