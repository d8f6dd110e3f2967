// SPDX-License-Identifier: MIT
#include "shell/Voice.h"

#include <algorithm>

#include "engine/audio/Speech.h"
#include "engine/core/Prefs.h"
#include "shell/SoundManager.h"
#include "shell/SpokenForms.h"

namespace md {

// Gates speech on the sound switch and the voice switch, then hands the phrase's spoken form and
// the volume to the speech engine.
bool VoiceAllowed() { return SoundManager::audioOn == 1 && Prefs::GetInt(kVoiceOnKey, 1) == 1; }

// A stored 250 is clamped to 100 and gives 1.0.
float VoiceVolume() { return static_cast<float>(std::clamp(Prefs::GetInt(kVoiceVolumeKey, 100), 0, 100)) / 100.0f; }

void SayToChild(const std::string& phrase) {
    if (VoiceAllowed()) Speech::Say(SpokenForm(phrase), VoiceVolume());
}

}  // namespace md
