// SPDX-License-Identifier: MIT
#include "shell/Star1Sound.h"

#include "engine/audio/AudioSource.h"
#include "shell/SoundManager.h"

namespace md {

// Enables the star's own audio source at start if the sound switch is on.
void Star1Sound::Start() {
    if (SoundManager::audioOn == 1) transform().GetChild(3).gameObject().Require<AudioSource>().SetEnabled(true);
}

}  // namespace md
