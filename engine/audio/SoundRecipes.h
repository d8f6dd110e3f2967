// SPDX-License-Identifier: MIT
#pragma once
// Sounds as recipes for the synthesiser, one per clip name, registered by the game at start-up.
// A clip is synthesised from its recipe the first time it is played. A sound can also come as a
// sound file the build made (music played by a sound bank, rendered from its score).

#include <string_view>

#include "engine/audio/Synth.h"

namespace md {

using SoundRecipe = synth::Track (*)();

// Adds the clip `name` made by `make`. Call at start-up, before the clip is asked for. A name is
// registered once: the same recipe again changes nothing, another one is refused with an error in
// the log and the first stays.
void RegisterSoundRecipe(std::string_view name, SoundRecipe make);

// Adds the clip `name` kept in the sound file `file` (its path inside the assets folder) that lasts
// `seconds`. Names are one set with the recipes' and registered once the same way. Nothing reads
// the file until a device backend first plays it.
void RegisterSoundFile(std::string_view name, std::string_view file, float seconds);

}  // namespace md
