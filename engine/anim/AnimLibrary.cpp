// SPDX-License-Identifier: MIT
#include "engine/anim/AnimLibrary.h"

#include <map>

#include "engine/data/AssetsDir.h"
#include "engine/data/SceneFiles.h"

namespace md {
namespace fs = std::filesystem;

namespace {

// Loads clips and controllers by name and keeps them in one process-wide state, so repeated loads
// share the same object. A name becomes a path under Directory(), the path is the cache key, and
// only a miss reads the file. Reading a controller may call LoadClip in turn, which fills the
// other map.
struct State {
    std::optional<fs::path> dir;
    std::map<std::string, std::shared_ptr<const Clip>> clips;  // by file path
    std::map<std::string, std::shared_ptr<const AnimController>> controllers;
};
State& S() {
    static State s;
    return s;
}

fs::path FileFor(const std::string& name, const char* what) {
    fs::path p = SceneFiles::FileInFolder(AnimLibrary::Directory(), name, what);
    if (!fs::exists(p)) throw DataError(std::string(what) + " \"" + name + "\" does not exist (looked for " + p.string() + ")");
    return p;
}

// T::Read must take the JSON, the name and a context. FileFor runs before the cache lookup, so a
// file deleted since is an error even if cached. A failed read stores nothing, and the next call
// tries again.
template <class T>
std::shared_ptr<const T> Load(std::map<std::string, std::shared_ptr<const T>>& cache, const std::string& name,
                              const char* what) {
    fs::path p = FileFor(name, what);
    auto it = cache.find(p.string());
    if (it != cache.end()) return it->second;
    LoadContext ctx;
    ctx.file = p.string();
    std::shared_ptr<const T> read = T::Read(SceneFiles::ReadJson(p), name, ctx);
    cache.emplace(p.string(), read);
    return read;
}

}  // namespace

void AnimLibrary::SetDirectory(fs::path dir) {
    S().dir = std::move(dir);
    Clear();
}

fs::path AnimLibrary::Directory() {
    if (S().dir) return *S().dir;
    if (SceneFiles* files = SceneFiles::Current()) return files->assetsDir() / "anim";
    return DefaultAssetsDir() / "anim";
}

std::shared_ptr<const Clip> AnimLibrary::LoadClip(const std::string& name) { return Load(S().clips, name, "clip"); }

std::shared_ptr<const AnimController> AnimLibrary::LoadController(const std::string& name) {
    return Load(S().controllers, name, "animator controller");
}

// Objects already handed out live on through their shared pointers; only later loads read the
// files again.
void AnimLibrary::Clear() {
    S().clips.clear();
    S().controllers.clear();
}

}  // namespace md
