// SPDX-License-Identifier: MIT
#pragma once
// The device backend, on SDL2_mixer.

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace md {

// Opens the audio device and plays through it. Without a usable device (none present, or one
// backend already holds it) it logs why and gives a silent backend instead, so the game never
// stops for want of sound.
std::unique_ptr<AudioBackend> MakeMixerBackend();

}  // namespace md
