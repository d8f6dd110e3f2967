#pragma once
// Runs the game: headless (frames back to back with a fixed frame time) or in a window.

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Options.h"

namespace md {

struct AppSetup {
    // Registers the game's component types (the engine's own are registered by the app).
    std::function<void()> registerGame;
    // The template of the objects a normal start keeps across scenes (made first when --scene
    // opens a scene directly).
    std::string persistentTemplate = "PersistentObjects";
};

// Returns the process exit status: 0 for a normal run, 2 for bad options or a bad input script,
// 1 when the run could not start.
int RunApp(const std::vector<std::string>& args, const AppSetup& setup);

// Registers every component type of the engine layers (once per process).
void RegisterEngineComponents();

}  // namespace md
