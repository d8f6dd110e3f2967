// SPDX-License-Identifier: MIT
#include "engine/data/AssetsDir.h"

#include <cstdlib>
#include <system_error>

namespace md {
namespace fs = std::filesystem;
namespace {

// Picks the assets folder by trying the environment, then the place of the running executable,
// which Linux shows as a link under /proc.
fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

#ifdef MD_SOURCE_ASSETS_DIR
// For root /b, the folder /b/bin gives "bin" and is inside, while /c gives "../c" and is not.
bool Inside(const fs::path& dir, const fs::path& root) {
    std::error_code ec;
    const fs::path rel = fs::relative(dir, root, ec);
    return !ec && !rel.empty() && *rel.begin() != "..";
}
#endif

}  // namespace

fs::path DefaultAssetsDir() {
    if (const char* env = std::getenv("MARKETDAY_ASSETS"); env && *env) return env;
    const fs::path exeDir = ExecutableDir();
    const fs::path installed = (exeDir / MD_ASSETS_FROM_BIN).lexically_normal();
    std::error_code ec;
    // The error code makes an unreadable path count as absent instead of throwing.
    if (fs::is_regular_file(installed / "build.json", ec)) return installed;
#ifdef MD_SOURCE_ASSETS_DIR
    if (Inside(exeDir, MD_BUILD_DIR)) return MD_SOURCE_ASSETS_DIR;
#endif
    return installed;
}

}  // namespace md
