// SPDX-License-Identifier: MIT
#include "shell/SoundSettings.h"

#include "engine/audio/Speech.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Image.h"
#include "shell/SoundManager.h"

namespace md {

void SoundSettings::Describe(TypeInfo<SoundSettings>& t) { t.op("AudioOnOff", &SoundSettings::AudioOnOff); }

void SoundSettings::Start() {
    if (Prefs::HasKey("AudioOn")) SoundManager::audioOn = Prefs::GetInt("AudioOn");
    // Only a stored 0 hides the sound-on picture; any other value shows it.
    ShowSoundOnPicture(SoundManager::audioOn != 0);
}

void SoundSettings::AudioOnOff() {
    if (SoundManager::audioOn == 1) {
        // Stopped while sound is still on, so the stop takes effect.
        SoundManager::Instance().Stop_MenuMusic();
        Speech::Stop();
        SoundManager::audioOn = 0;
        ShowSoundOnPicture(false);
        Prefs::SetInt("AudioOn", 0);
    } else {
        SoundManager::audioOn = 1;
        SoundManager::Instance().Play_MenuMusic();
        ShowSoundOnPicture(true);
        Prefs::SetInt("AudioOn", 1);
    }
    Prefs::Save();
}

// The sound-off picture (child 0) shows exactly when the sound-on picture (child 1) does not, so
// neither shows through the other.
void SoundSettings::ShowSoundOnPicture(bool shown) {
    transform().GetChild(1).gameObject().Require<Image>().SetEnabled(shown);
    transform().GetChild(0).gameObject().Require<Image>().SetEnabled(!shown);
}

}  // namespace md
