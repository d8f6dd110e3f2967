// SPDX-License-Identifier: MIT
#pragma once
// The desktop window: SDL events become the game's input, app pause and quit; frames are timed by
// the real clock and drawn on the window's renderer.

#include "engine/platform/App.h"

namespace md {

// Runs `session` (already begun) in a window until the player quits. Returns false when no window
// could be opened (the reason is logged and printed).
bool RunInWindow(GameSession& session, const Options& options);

// Draws the current state off-screen at the screen's size and saves it as a PNG.
bool SaveScreenshot(const std::string& file);

}  // namespace md
