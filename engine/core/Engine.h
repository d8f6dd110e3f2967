// SPDX-License-Identifier: MIT
#pragma once
// The frame. One thread; each frame, in this order:
//  1. input (systems' BeginFrame)   2. fixed steps: FixedUpdate, then systems' FixedStep (physics,
//  trigger calls)   3. Start of new components, Update, LateUpdate   4. routines and delayed calls
//  5. systems' Animate   6. destroyed objects removed, scene loads swapped in, systems' Draw
//  7. routines waiting for the end of the frame.

#include <exception>
#include <string_view>

namespace md {

class Component;
class Scene;

// A piece of the platform that takes part in the frame (input, physics, animation, drawing).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep() {}
    virtual void Animate() {}
    virtual void Draw() {}
    // A scene is about to be unloaded: drop whatever points into it.
    virtual void OnSceneUnloading(Scene&) {}
};

class Engine {
public:
    static void AddSystem(EngineSystem* system);
    static void RemoveSystem(EngineSystem* system);
    static void RunFrame(float realSeconds);

    // The app goes to the background (true) or comes back (false): every component hears it.
    static void ApplicationPause(bool paused);
    // A quit: every component hears it once. The caller then ends the loop, and the process ends
    // with `status` (2: the game could not go on because of a fault in its data).
    static void RequestQuit(int status = 0);
    static bool quitRequested();
    static int exitStatus();
    static void ApplicationQuit();

    // Runs a call into a component; an error it raises is logged with the component and the call.
    template <class F>
    static void SafeCall(Component* component, std::string_view call, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogFailure(component, call, e);
        }
    }

    // Scene side: tell the systems a scene goes away.
    static void NotifySceneUnloading(Scene& scene);

    // Removes every object and scene, forgets routines and delayed calls: a clean slate (tests).
    static void Reset();

private:
    static void LogFailure(Component* component, std::string_view call, const std::exception& error);
};

}  // namespace md
