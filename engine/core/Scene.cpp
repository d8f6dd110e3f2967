// SPDX-License-Identifier: MIT
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"

namespace md {

// Holds the active scene and a persistent one, and replaces the active one at a set point.
// LoadScene checks the name and queues a builder; ProcessPendingLoads later passes it to Activate,
// which tears down the old scene, builds the new one and then activates its objects.
// DontDestroyOnLoad moves a tree into the persistent scene, which stays until Shutdown. The Find
// functions search both, the active scene first.
Scene::~Scene() = default;

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (!r->destroyed() && r->name() == name) return r.get();
    return nullptr;
}

void Scene::AdoptRoots(Scene& from) {
    std::function<void(SceneObject&)> move = [&](SceneObject& o) {
        // Each object stores its own scene pointer, so the whole subtree has to be changed, not
        // just the root.
        o.scene_ = this;
        for (auto& c : o.transform().children()) move(*c);
    };
    for (auto& r : from.roots_) {
        move(*r);
        roots_.push_back(r);
    }
    from.roots_.clear();
}

namespace {

struct PendingLoad {
    std::string name;
    SceneSource::Builder builder;
    std::shared_ptr<AsyncOperation> async;  // empty for a synchronous load
    int framesWaited = 0;
};

struct State {
    SceneSource* source = nullptr;
    std::vector<std::string> buildList;
    // A nameless empty scene stands in until the first load, so GetActiveScene has something to
    // return; -1 marks it as outside the build list.
    std::unique_ptr<Scene> active = std::make_unique<Scene>("", -1);
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    std::vector<PendingLoad> pending;
};
State& S() {
    static State s;
    return s;
}

void Unload(Scene& scene) {
    Engine::NotifySceneUnloading(scene);
    // A copy, since tearing objects down may change the scene's own list. The notice above goes
    // out while the objects still exist.
    auto roots = scene.roots();
    for (auto& r : roots)
        if (!r->destroyed()) Lifecycle::TearDown(*r);
}

// An asynchronous load takes a few frames, its progress rising in steps, like a real one.
constexpr int kAsyncFrames = 4;

}  // namespace

void SceneManager::SetSource(SceneSource* source) { S().source = source; }
void SceneManager::SetBuildList(std::vector<std::string> names) { S().buildList = std::move(names); }
const std::vector<std::string>& SceneManager::buildList() { return S().buildList; }

int SceneManager::BuildIndexOf(std::string_view name) {
    auto& b = S().buildList;
    auto it = std::find(b.begin(), b.end(), name);
    return it == b.end() ? -1 : static_cast<int>(it - b.begin());
}

void SceneManager::LoadScene(const std::string& name) {
    if (!S().source) throw SceneLoadError("no scene source is set");
    if (BuildIndexOf(name) < 0)
        throw SceneLoadError("Scene '" + name + "' couldn't be loaded because it has not been added to the build list");
    // Prepared at the request, not at the switch, so an exception from it reaches the caller and
    // nothing is queued.
    auto builder = S().source->Prepare(name);
    S().pending.push_back(PendingLoad{name, std::move(builder), nullptr});
}

void SceneManager::LoadScene(int buildIndex) {
    auto& b = S().buildList;
    // With 3 scenes, 0 to 2 are accepted, and -1 or 3 throws.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(b.size()))
        throw SceneLoadError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: the build list has " +
                             std::to_string(b.size()) + " scenes");
    LoadScene(b[buildIndex]);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    LoadScene(name);
    auto op = std::make_shared<AsyncOperation>();
    // Relies on LoadScene having just appended its entry at the back. If it throws, no operation
    // is created.
    S().pending.back().async = op;
    return op;
}

Scene& SceneManager::GetActiveScene() { return *S().active; }
Scene& SceneManager::PersistentScene() { return *S().persistent; }

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    // Works on the root, so asking for a child keeps its entire tree.
    SceneObject* root = &object.transform().root()->gameObject();
    Scene* from = root->scene();
    Scene& to = *S().persistent;
    if (from == &to || !from) return;
    auto& roots = from->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == root; });
    if (it == roots.end()) return;
    // This copy keeps hold of the object while it is in neither list.
    auto keep = *it;
    roots.erase(it);
    to.roots_.push_back(keep);
    std::function<void(SceneObject&)> move = [&](SceneObject& o) {
        o.scene_ = &to;
        for (auto& c : o.transform().children()) move(*c);
    };
    move(*keep);
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out{S().active.get()};
    // Listed only when it holds something, and after the active scene, so searches prefer the
    // active one.
    if (!S().persistent->roots().empty()) out.push_back(S().persistent.get());
    return out;
}

bool SceneManager::LoadPending() { return !S().pending.empty(); }

void SceneManager::Activate(const std::string& name, SceneSource::Builder builder) {
    auto& s = S();
    // The old scene is still the active one while it is torn down; the new one takes its place
    // before the builder runs.
    Unload(*s.active);
    s.active = std::make_unique<Scene>(name, BuildIndexOf(name));
    Time::MarkLevelLoaded();
    {
        // The guard covers the building alone. It ends with this block, before ActivateTree, so
        // activation begins once the builder has created everything.
        Lifecycle::BuildGuard guard;
        builder(*s.active);
    }
    auto roots = s.active->roots();
    for (auto& r : roots) Lifecycle::ActivateTree(*r);
}

bool SceneManager::ProcessPendingLoads() {
    auto& s = S();
    if (s.pending.empty()) return false;
    // The latest synchronous load wins; asynchronous ones finish after a few frames.
    for (size_t i = 0; i < s.pending.size(); ++i) {
        PendingLoad& p = s.pending[i];
        if (!p.async) {
            // Moved to a local because clearing destroys the entry p refers to. Clearing before
            // Activate means a load requested during the build stays queued for a later call.
            PendingLoad load = std::move(p);
            s.pending.clear();
            Activate(load.name, std::move(load.builder));
            return true;
        }
    }
    PendingLoad& p = s.pending.front();
    // Only the front entry advances, so asynchronous loads run one after another. With
    // kAsyncFrames at 4, the first three calls report 0.225, 0.45 and 0.675, and the fourth
    // activates the scene.
    p.framesWaited++;
    if (p.framesWaited < kAsyncFrames) {
        p.async->progress_ = 0.9f * static_cast<float>(p.framesWaited) / kAsyncFrames;
        return false;
    }
    PendingLoad load = std::move(p);
    s.pending.erase(s.pending.begin());
    Activate(load.name, std::move(load.builder));
    // Marked done only after Activate, so a routine waiting on the operation resumes with the new
    // scene in place.
    load.async->progress_ = 1.0f;
    load.async->done_ = true;
    return true;
}

void SceneManager::Shutdown() {
    auto& s = S();
    s.pending.clear();
    Unload(*s.active);
    Unload(*s.persistent);
    // Fresh empty scenes replace the old ones, so the accessors still have something to
    // dereference. The source and the build list are kept.
    s.active = std::make_unique<Scene>("", -1);
    s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

namespace Find {

namespace {

// `o` and what lies below it; lists are copied before their objects are visited, since a visit
// may change them.
void Walk(SceneObject& o, const std::function<void(SceneObject&)>& visit, bool includeInactive) {
    if (o.destroyed()) return;
    // Stops the descent too: nothing below an inactive object is visited.
    if (!includeInactive && !o.activeInHierarchy()) return;
    visit(o);
    if (o.transform().children().empty()) return;
    auto children = o.transform().children();
    for (auto& c : children) Walk(*c, visit, includeInactive);
}

}  // namespace

void ForEachObject(const std::function<void(SceneObject&)>& visit, bool includeInactive) {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        auto roots = scene->roots();
        for (auto& r : roots) Walk(*r, visit, includeInactive);
    }
}

// A name with a slash is a path: "UI/Menu/Play" looks for a root "UI" and asks its transform for
// "Menu/Play". In both forms an active match beats an inactive one, whichever comes first, and
// null means no match.
SceneObject* Object(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        size_t slash = nameOrPath.find('/');
        std::string_view rootName = nameOrPath.substr(0, slash);
        SceneObject* inactive = nullptr;
        for (Scene* scene : SceneManager::LoadedScenes())
            for (auto& r : scene->roots()) {
                if (r->destroyed() || r->name() != rootName) continue;
                if (Transform* t = r->transform().Find(nameOrPath.substr(slash + 1))) {
                    if (t->gameObject().activeInHierarchy()) return &t->gameObject();
                    if (!inactive) inactive = &t->gameObject();
                }
            }
        return inactive;
    }
    SceneObject* active = nullptr;
    SceneObject* inactive = nullptr;
    ForEachObject([&](SceneObject& o) {
        // The walk cannot be cut short, so once an active match is held the remaining visits do
        // nothing.
        if (active || o.name() != nameOrPath) return;
        if (o.activeInHierarchy()) active = &o;
        else if (!inactive) inactive = &o;
    });
    return active ? active : inactive;
}

SceneObject& Require(std::string_view nameOrPath) {
    if (SceneObject* o = Object(nameOrPath)) return *o;
    throw SceneError("missing object \"" + std::string(nameOrPath) + "\" in scene \"" +
                     SceneManager::GetActiveScene().name() + "\"");
}

// Skips inactive objects and keeps the first match in walk order, parents before their children.
SceneObject* WithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& o) {
        if (!found && o.tag() == tag) found = &o;
    }, false);
    return found;
}

std::vector<SceneObject*> AllWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    ForEachObject([&](SceneObject& o) {
        if (o.tag() == tag) out.push_back(&o);
    }, false);
    return out;
}

}  // namespace Find
}  // namespace md
