// SPDX-License-Identifier: MIT
#include "engine/audio/SoundFiles.h"

#include <system_error>

#include "engine/data/AssetsDir.h"
#include "engine/data/SceneFiles.h"

namespace md {
namespace fs = std::filesystem;

// Built anew on each call, so the result follows whichever scenes are open at that moment.
std::vector<fs::path> SoundFileFolders() {
    std::vector<fs::path> folders;
    const SceneFiles* files = SceneFiles::Current();
    folders.push_back(files ? files->assetsDir() : DefaultAssetsDir());
#ifdef MD_BUILD_DIR
    folders.push_back(fs::path(MD_BUILD_DIR) / "assets");
#endif
    return folders;
}

fs::path LocateSoundFile(const std::string& file) {
    for (const fs::path& folder : SoundFileFolders()) {
        // With an error code the check reports a missing or unreadable folder as "no file" instead
        // of throwing, and the search goes on to the next folder.
        std::error_code ec;
        if (fs::is_regular_file(folder / file, ec)) return folder / file;
    }
    return {};
}

}  // namespace md
