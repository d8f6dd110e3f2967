// SPDX-License-Identifier: MIT
#pragma once
// Sounds as recipes for the synthesiser, one per clip name, registered by the game at start-up.
// A clip is synthesised from its recipe the first time it is played.

#include <string_view>

#include "engine/audio/Synth.h"

namespace md {

using SoundRecipe = synth::Track (*)();

// Adds the clip `name` made by `make`. Call at start-up, before the clip is asked for. A name is
// registered once: the same recipe again changes nothing, another one is refused with an error in
// the log and the first stays.
void RegisterSoundRecipe(std::string_view name, SoundRecipe make);

}  // namespace md
