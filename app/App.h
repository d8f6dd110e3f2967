#pragma once

namespace md {
// The game's entry point: the engine's app with every game component type registered.
int RunMarketDay(int argc, char** argv);
// Registers the game's art and its own component types (once per process).
void RegisterGameComponents();
}  // namespace md
