// SPDX-License-Identifier: MIT
#pragma once

#include "engine/platform/App.h"

namespace md {
// The game's entry point: the engine's app with every game component type registered.
int RunMarketDay(int argc, char** argv);
// What the engine's app needs of this game: its registration, the objects kept across scenes and
// the sample ads of the window build. Tests and benchmarks run the game with it too.
AppSetup MarketDaySetup();
// Registers the game's art and its own component types (once per process).
void RegisterGameComponents();
}  // namespace md
