// SPDX-License-Identifier: MIT
#pragma once
// Scenes, their loading by name or build index, and lookups across the loaded scenes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace md {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::shared_ptr<SceneObject>>& roots() const { return roots_; }
    // First root with this name.
    SceneObject* FindRoot(std::string_view name) const;
    // Moves every root of `from` (a staging scene the loader filled) into this scene.
    void AdoptRoots(Scene& from);

private:
    friend class SceneObject;
    friend class Transform;
    friend class SceneManager;
    friend class Lifecycle;
    std::string name_;
    int buildIndex_ = -1;
    std::vector<std::shared_ptr<SceneObject>> roots_;
};

struct SceneLoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An asynchronous scene load: progress runs from 0 to 1 over a few frames, then the new scene
// replaces the current one.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
};

// Where scenes come from: the data layer parses a scene file and returns a builder that fills a
// scene with its objects. Parsing happens at the load call, so a bad file fails there.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    using Builder = std::function<void(Scene&)>;
    virtual Builder Prepare(const std::string& sceneName) = 0;
};

class SceneManager {
public:
    static void SetSource(SceneSource* source);
    // Scene names in build order: the position is the build index.
    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& buildList();
    static int BuildIndexOf(std::string_view name);

    // The new scene replaces the loaded ones at the end of this frame. Throws SceneLoadError when
    // the scene is unknown or its file is bad; then nothing changes.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    static Scene& GetActiveScene();
    // The scene that keeps objects across loads ("DontDestroyOnLoad").
    static Scene& PersistentScene();
    static void DontDestroyOnLoad(SceneObject& object);
    // Every loaded scene: the active one first, then the persistent one if it holds objects.
    static std::vector<Scene*> LoadedScenes();

    // Engine side: swap in a scene whose load finished. Called once a frame; whether a scene was
    // swapped in.
    static bool ProcessPendingLoads();
    static bool LoadPending();
    // Unloads everything, persistent objects included (end of a run, tests).
    static void Shutdown();

private:
    static void Activate(const std::string& name, SceneSource::Builder builder);
};

// Lookups across the loaded scenes (the active scene first, then the persistent one).
namespace Find {
// By name anywhere, or by slash path from a scene root when the text holds '/'. Active objects are
// preferred; an inactive one is returned when no active one matches. nullptr when absent.
SceneObject* Object(std::string_view nameOrPath);
// Like Object, but a missing object is a fault of the scene.
SceneObject& Require(std::string_view nameOrPath);
SceneObject* WithTag(std::string_view tag);
std::vector<SceneObject*> AllWithTag(std::string_view tag);
// Every object of the loaded scenes, depth first.
void ForEachObject(const std::function<void(SceneObject&)>& visit, bool includeInactive = true);

template <class T>
T* ComponentOfType(bool includeInactive = true) {
    T* found = nullptr;
    T* inactive = nullptr;
    ForEachObject([&](SceneObject& o) {
        if (found) return;
        if (T* t = o.GetComponent<T>()) {
            if (o.activeInHierarchy()) found = t;
            else if (!inactive) inactive = t;
        }
    });
    return found ? found : (includeInactive ? inactive : nullptr);
}
template <class T>
std::vector<T*> ComponentsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachObject([&](SceneObject& o) {
        if (!includeInactive && !o.activeInHierarchy()) return;
        for (auto* t : o.GetComponents<T>()) out.push_back(t);
    }, true);
    return out;
}
}  // namespace Find

// A singleton lookup: the cached component while it lives, else the one found in the open scene.
template <class T>
class Singleton {
public:
    T* Get() {
        T* t = cached_.get();
        if (!t) {
            t = Find::ComponentOfType<T>();
            cached_ = Ref<T>(t);
        }
        return t;
    }
    void Reset() { cached_.reset(); }

private:
    Ref<T> cached_;
};

}  // namespace md
