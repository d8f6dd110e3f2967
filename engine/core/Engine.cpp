// SPDX-License-Identifier: MIT
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace md {
namespace {
// Drives the frame: RunFrame calls time, input, the registered systems, component hooks, routines
// and scene loads in a fixed order. The state here is the list of systems, held as plain pointers,
// and how the program is to quit. RequestQuit only records the wish and the status for the caller
// to read, while ApplicationQuit tells the components.
struct State {
    std::vector<EngineSystem*> systems;
    bool quitRequested = false;
    int exitStatus = 0;
    bool quitAnnounced = false;
};
State& S() {
    static State s;
    return s;
}
template <class F>
void ForSystems(F&& f) {
    // Works on a copy, so a system may add or remove systems during its call; the change counts
    // from the next pass.
    auto systems = S().systems;
    for (EngineSystem* s : systems) f(*s);
}
}  // namespace

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(S().systems.begin(), S().systems.end(), system) == S().systems.end()) S().systems.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    auto& v = S().systems;
    v.erase(std::remove(v.begin(), v.end(), system), v.end());
}

void Engine::RunFrame(float realSeconds) {
    Time::BeginFrame(realSeconds);
    Input::BeginFrame();
    ForSystems([](EngineSystem& s) { s.BeginFrame(); });

    // May run no times or several in one frame, as Time decides; physics steps after the
    // FixedUpdate calls of the same step.
    while (Time::FixedStepDue()) {
        Time::BeginFixedStep();
        Lifecycle::RunFixedUpdates();
        ForSystems([](EngineSystem& s) { s.FixedStep(); });
        Time::EndFixedStep();
    }

    Lifecycle::RunStartsAndUpdates();

    RoutineScheduler::ResumeDue();
    RoutineScheduler::RunDueInvokes();

    ForSystems([](EngineSystem& s) { s.Animate(); });

    // Comes before the drawing, so that objects destroyed this frame are gone from the picture.
    Lifecycle::FlushDestroyed();
    // A scene swapped in just now is first drawn next frame, once its objects have started and
    // animated: drawn now, it would show for a frame as its file has it (the panels its animators
    // hide at once, the cards before they are laid out), and paint pictures nobody then sees.
    if (!SceneManager::ProcessPendingLoads()) ForSystems([](EngineSystem& s) { s.Draw(); });

    RoutineScheduler::ResumeEndOfFrame();
}

void Engine::ApplicationPause(bool paused) { Lifecycle::BroadcastPause(paused); }

void Engine::RequestQuit(int status) {
    S().quitRequested = true;
    // The highest status wins: after RequestQuit(2), a plain RequestQuit() still leaves 2.
    S().exitStatus = std::max(S().exitStatus, status);
}
bool Engine::quitRequested() { return S().quitRequested; }
int Engine::exitStatus() { return S().exitStatus; }

void Engine::ApplicationQuit() {
    if (S().quitAnnounced) return;
    S().quitAnnounced = true;
    Lifecycle::BroadcastQuit();
}

// A null component is logged as "engine" without a path; an unregistered type is named by its C++
// type.
void Engine::LogFailure(Component* component, std::string_view call, const std::exception& e) {
    std::string who = component ? (component->typeName().empty() ? SceneObject::DemangledName(typeid(*component))
                                                                  : component->typeName())
                                : std::string("engine");
    std::string where = component ? " on \"" + component->gameObject().path() + "\"" : std::string();
    Log::Error(who + "." + std::string(call) + where + ": " + e.what());
}

void Engine::NotifySceneUnloading(Scene& scene) {
    ForSystems([&](EngineSystem& s) { s.OnSceneUnloading(scene); });
}

// The registered systems stay in the list; only the quit state is cleared here.
void Engine::Reset() {
    SceneManager::Shutdown();
    Lifecycle::Reset();
    RoutineScheduler::Reset();
    Time::Reset();
    S().quitRequested = false;
    S().exitStatus = 0;
    S().quitAnnounced = false;
}

}  // namespace md
