// SPDX-License-Identifier: MIT
#pragma once
// The game's shared pictures, colours and sounds, handed to the engine by name.

namespace md {

// Registers the game's palette, emoji names, drawn props and sound recipes with the engine (once
// per process; later calls change nothing). The app calls it before any scene loads. Nothing is
// painted or synthesised yet: pictures are painted when first shown, sounds when first played.
void RegisterGameArt();

}  // namespace md
