// SPDX-License-Identifier: MIT
#include "games/feedanimal/SwitchedSound.h"

#include "engine/audio/AudioSource.h"
#include "shell/SoundManager.h"

namespace md {

// Offers Play by name and reads the sound setting afresh at each call.
void SwitchedSound::Describe(TypeInfo<SwitchedSound>& t) { t.op("Play", &SwitchedSound::Play); }

void SwitchedSound::Play() {
    // Any value but 1 stays silent, and the audio source is then not even looked up.
    if (SoundManager::audioOn == 1) gameObject().Require<AudioSource>().Play();
}

}  // namespace md
