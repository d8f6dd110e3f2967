// SPDX-License-Identifier: MIT
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace md {
namespace {

using ComponentList = std::vector<std::weak_ptr<Component>>;

constexpr size_t kFramesBetweenCompactions = 120;

struct State {
    int nextId = 1;
    int buildDepth = 0;
    // Every component in creation order, and the same order narrowed to what each pass can
    // reach: components still to start, and those whose type has the frame hook.
    ComponentList all;
    ComponentList unstarted;
    ComponentList fixedUpdates;
    ComponentList updates;
    ComponentList lateUpdates;
    size_t framesSinceCompact = 0;
    size_t destroyedSinceCompact = 0;  // components
    std::vector<std::weak_ptr<SceneObject>> doomedObjects;
    std::vector<std::weak_ptr<Component>> doomedComponents;
};
State& S() {
    static State s;
    return s;
}

template <class F>
void ForLive(ComponentList& list, F&& f) {
    // Index loop: hooks may add components while we walk.
    for (size_t i = 0; i < list.size(); ++i) {
        auto c = list[i].lock();
        if (c && !c->destroyed()) f(*c);
    }
}

void DropExpired(ComponentList& list) {
    std::erase_if(list, [](const std::weak_ptr<Component>& w) { return w.expired(); });
}

void Compact() {
    auto& s = S();
    for (ComponentList* list : {&s.all, &s.fixedUpdates, &s.updates, &s.lateUpdates}) DropExpired(*list);
}

void MarkTreeDestroyed(SceneObject& o);

}  // namespace

int Lifecycle::NextInstanceId() { return S().nextId++; }
bool Lifecycle::building() { return S().buildDepth > 0; }
Lifecycle::BuildGuard::BuildGuard() { S().buildDepth++; }
Lifecycle::BuildGuard::~BuildGuard() { S().buildDepth--; }

void Lifecycle::OnAttached(Component& c) {
    ChangeStamp::Bump();
    auto& s = S();
    std::weak_ptr<Component> handle = c.weak_from_this();
    const unsigned hooks = c.type_ ? c.type_->frameHooks() : FrameHook::kAll;
    if (hooks & FrameHook::kFixedUpdate) s.fixedUpdates.push_back(handle);
    if (hooks & FrameHook::kUpdate) s.updates.push_back(handle);
    if (hooks & FrameHook::kLateUpdate) s.lateUpdates.push_back(handle);
    if (hooks != 0) s.unstarted.push_back(handle);
    s.all.push_back(std::move(handle));
    if (building()) return;
    if (c.gameObject().activeInHierarchy()) {
        if (!c.awoken_) {
            c.awoken_ = true;
            Engine::SafeCall(&c, "Awake", [&] { c.Awake(); });
        }
        if (c.enabled_ && !c.destroyed()) Enable(c);
    }
}

void Lifecycle::Enable(Component& c) {
    if (c.enableCalled_) return;
    c.enableCalled_ = true;
    Engine::SafeCall(&c, "OnEnable", [&] { c.OnEnable(); });
}

void Lifecycle::Disable(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    Engine::SafeCall(&c, "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::ActivityChanged(SceneObject& o, bool wasActive) {
    if (building()) return;
    bool now = o.activeInHierarchy();
    if (now == wasActive) return;
    // Keep the subtree alive while hooks run: one of them may destroy it.
    auto keep = o.shared_from_this();
    // The components there were when the change came; hooks may add more (which see the change
    // as they arrive) but never remove any before the end of the frame.
    const size_t count = o.components_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Component> c = o.components_[i];
        if (c->destroyed()) continue;
        if (now) {
            if (!c->awoken_) {
                c->awoken_ = true;
                Engine::SafeCall(c.get(), "Awake", [&] { c->Awake(); });
            }
            if (c->enabled_ && o.activeInHierarchy()) Enable(*c);
        } else {
            Disable(*c);
            RoutineScheduler::StopAll(*c);
        }
    }
    if (o.transform_.children_.empty()) return;
    std::vector<std::shared_ptr<SceneObject>> children = o.transform_.children_;
    for (auto& child : children) {
        // A child that is itself inactive does not change.
        if (!child->activeSelf_) continue;
        ActivityChanged(*child, wasActive);
    }
}

void Lifecycle::SetEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    ChangeStamp::Bump();
    c.enabled_ = enabled;
    if (building() || c.destroyed()) return;
    if (!c.gameObject().activeInHierarchy()) return;
    if (enabled) {
        if (!c.awoken_) {
            c.awoken_ = true;
            Engine::SafeCall(&c, "Awake", [&] { c.Awake(); });
        }
        Enable(c);
    } else {
        Disable(c);
    }
}

void Lifecycle::ActivateTree(SceneObject& root) {
    if (!root.activeInHierarchy()) return;
    ActivityChanged(root, false);
}

void Lifecycle::QueueDestroy(SceneObject& o) {
    if (o.destroyed()) return;
    ChangeStamp::Bump();
    S().doomedObjects.push_back(o.weak_from_this());
    // The object and everything below it compare equal to none from now on.
    MarkTreeDestroyed(o);
}

void Lifecycle::QueueDestroy(Component& c) {
    if (c.destroyed()) return;
    ChangeStamp::Bump();
    S().doomedComponents.push_back(c.weak_from_this());
}

namespace {
void MarkTreeDestroyed(SceneObject& o) {
    Lifecycle::MarkDestroyed(o);
    for (auto& child : o.transform().children()) MarkTreeDestroyed(*child);
}

}  // namespace

void Lifecycle::Retire(Component& c, bool wasActive) {
    if (wasActive) Disable(c);
    RoutineScheduler::StopAll(c);
    if (c.awoken_) Engine::SafeCall(&c, "OnDestroy", [&] { c.OnDestroy(); });
    c.destroyed_ = true;
    ChangeStamp::Bump();
    S().destroyedSinceCompact++;
}

void Lifecycle::TearDown(SceneObject& o) {
    auto keep = o.shared_from_this();
    std::vector<std::shared_ptr<SceneObject>> children = o.transform_.children_;
    bool active = o.activeInHierarchy();
    o.destroyed_ = true;
    ChangeStamp::Bump();
    SceneObject::Components comps = o.components_;
    for (auto& c : comps) Retire(*c, active);
    for (auto& child : children) TearDown(*child);
}

void Lifecycle::FlushDestroyed() {
    auto& s = S();
    while (!s.doomedComponents.empty() || !s.doomedObjects.empty()) {
        auto comps = std::move(s.doomedComponents);
        s.doomedComponents.clear();
        for (auto& w : comps) {
            auto c = w.lock();
            if (!c || c->destroyed()) continue;
            Retire(*c, c->gameObject().activeInHierarchy());
            auto& list = c->owner_->components_;
            list.erase(std::remove(list.begin(), list.end(), c), list.end());
        }
        auto objs = std::move(s.doomedObjects);
        s.doomedObjects.clear();
        for (auto& w : objs) {
            auto o = w.lock();
            if (!o) continue;
            // Hooks see the object as it was; it is gone from the tree afterwards.
            TearDown(*o);
            if (Transform* p = o->transform().parent()) {
                p->DetachChild(*o);
            } else if (Scene* sc = o->scene()) {
                auto& roots = sc->roots_;
                roots.erase(std::remove(roots.begin(), roots.end(), o), roots.end());
            }
        }
    }
    // The lists hold the memory of destroyed components until they let go of it: they do so
    // every few seconds, or as soon as a good share of them is gone (a burst of pieces, say), so
    // that the memory is used again while it is still warm.
    if (++s.framesSinceCompact > kFramesBetweenCompactions || (s.destroyedSinceCompact > 0 && s.destroyedSinceCompact * 4 >= s.all.size())) {
        s.framesSinceCompact = 0;
        s.destroyedSinceCompact = 0;
        Compact();
    }
}

void Lifecycle::RunFixedUpdates() {
    ForLive(S().fixedUpdates, [](Component& c) {
        if (c.started_ && c.isActiveAndEnabled()) Engine::SafeCall(&c, "FixedUpdate", [&] { c.FixedUpdate(); });
    });
}

void Lifecycle::RunStartsAndUpdates() {
    auto& s = S();
    ForLive(s.unstarted, [](Component& c) {
        // Only components that have been enabled: objects of a scene still loading stand by.
        if (!c.started_ && c.enableCalled_ && c.isActiveAndEnabled()) {
            c.started_ = true;
            Engine::SafeCall(&c, "Start", [&] { c.Start(); });
        }
    });
    std::erase_if(s.unstarted, [](const std::weak_ptr<Component>& w) {
        auto c = w.lock();
        return !c || c->started_ || c->destroyed();
    });
    ForLive(s.updates, [](Component& c) {
        if (c.started_ && c.isActiveAndEnabled()) Engine::SafeCall(&c, "Update", [&] { c.Update(); });
    });
    ForLive(s.lateUpdates, [](Component& c) {
        if (c.started_ && c.isActiveAndEnabled()) Engine::SafeCall(&c, "LateUpdate", [&] { c.LateUpdate(); });
    });
}

// Only started components hear the app go away and come back: before its start a component has
// nothing to keep and its references may not be set yet.
void Lifecycle::BroadcastPause(bool paused) {
    ForLive(S().all, [paused](Component& c) {
        if (c.started_) Engine::SafeCall(&c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
    });
}

void Lifecycle::BroadcastQuit() {
    ForLive(S().all, [](Component& c) {
        if (c.started_) Engine::SafeCall(&c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); });
    });
}

void Lifecycle::MarkDestroyed(SceneObject& o) { o.destroyed_ = true; }

void Lifecycle::Renew(SceneObject& o) {
    // Hooks of an active object could still hand out handles that would die at once.
    if (o.activeSelf()) throw SceneError("\"" + o.path() + "\" is active and cannot be renewed");
    o.renewals_++;
    o.instanceId_ = NextInstanceId();
    for (auto& c : o.components_) {
        c->renewals_++;
        c->instanceId_ = NextInstanceId();
    }
}

void Lifecycle::Reset() {
    auto& s = S();
    // Nothing from before survives a reset, so ids can start again: a run repeats exactly.
    s.nextId = 1;
    for (ComponentList* list : {&s.all, &s.unstarted, &s.fixedUpdates, &s.updates, &s.lateUpdates}) list->clear();
    s.doomedObjects.clear();
    s.doomedComponents.clear();
    s.framesSinceCompact = 0;
    s.destroyedSinceCompact = 0;
}

}  // namespace md
