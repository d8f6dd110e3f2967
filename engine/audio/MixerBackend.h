// SPDX-License-Identifier: MIT
#pragma once
// The device backend, on SDL2_mixer. Clips of samples and one-shot sound files play as chunks on
// channels; a looping sound file plays as SDL_mixer's one music, streamed from its file, so a new
// looping file takes the place of the one that plays. Files are read through SDL_mixer alone
// (Ogg Vorbis), which the browser build has too.

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace md {

// Opens the audio device and plays through it. Without a usable device (none present, or one
// backend already holds it) it logs why and gives a silent backend instead, so the game never
// stops for want of sound.
std::unique_ptr<AudioBackend> MakeMixerBackend();

}  // namespace md
