// SPDX-License-Identifier: MIT
#pragma once
// Engine-internal bookkeeping of component lives: awake, enable, start, update lists, deferred
// destruction. Game code uses SceneObject, Component, Destroy and Instantiate instead.

#include <memory>
#include <vector>

namespace md {

class Component;
class SceneObject;

class Lifecycle {
public:
    static int NextInstanceId();
    // While a scene or template is being built no hooks run; ActivateTree runs them afterwards.
    static bool building();
    struct BuildGuard {
        BuildGuard();
        ~BuildGuard();
    };

    static void OnAttached(Component& c);
    // Runs Awake/OnEnable or OnDisable for every object under `o` whose activity changed.
    static void ActivityChanged(SceneObject& o, bool wasActive);
    static void SetEnabled(Component& c, bool enabled);
    // After building: Awake and OnEnable for the active objects of the tree, depth first.
    static void ActivateTree(SceneObject& root);

    static void QueueDestroy(SceneObject& o);
    static void QueueDestroy(Component& c);
    static void FlushDestroyed();
    // Immediate teardown of a whole tree (scene unload): OnDisable and OnDestroy.
    static void TearDown(SceneObject& o);

    static void RunFixedUpdates();
    static void RunStartsAndUpdates();
    static void BroadcastPause(bool paused);
    static void BroadcastQuit();
    static void Reset();
    static void MarkDestroyed(SceneObject& o);
    static void Renew(SceneObject& o);

private:
    static void Enable(Component& c);
    static void Disable(Component& c);
    // The end of a component: OnDisable if it was on, its routines stopped, OnDestroy if it woke.
    static void Retire(Component& c, bool wasActive);
};

}  // namespace md
