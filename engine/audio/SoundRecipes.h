#pragma once
// The game's sounds as recipes for the synthesiser, one per clip name. Every sound is tuned here.

#include <span>
#include <string_view>

#include "engine/audio/Synth.h"

namespace md {

struct SoundRecipe {
    std::string_view name;
    synth::Track (*make)();
};

std::span<const SoundRecipe> GameSoundRecipes();

}  // namespace md
