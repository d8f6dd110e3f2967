// SPDX-License-Identifier: MIT
#pragma once
// The game's shared pictures, colours and sounds, handed to the engine by name.

#include <vector>

#include "engine/audio/Score.h"

namespace md {

// Registers the game's palette, emoji names, drawn props and sound recipes with the engine (once
// per process; later calls change nothing). The app calls it before any scene loads. Nothing is
// painted or synthesised yet: pictures are painted when first shown, sounds when first played.
void RegisterGameArt();

// The scores of the sounds a sound bank plays (the music and the effects that imitate an
// instrument). The build renders each into the sound file that RegisterGameArt names for it.
const std::vector<score::Score>& GameScores();

}  // namespace md
