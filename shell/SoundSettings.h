// SPDX-License-Identifier: MIT
#pragma once
// The sound toggle on the sound button. Its child at index 1 shows the "sound on" picture, which
// is hidden while sound is off. Each tap flips the switch and stores it under "AudioOn".

#include "engine/core/Registry.h"

namespace md {

class SoundSettings : public Component {
public:
    static void Describe(TypeInfo<SoundSettings>& t);
    void Start() override;
    void AudioOnOff();

private:
    void ShowSoundOnPicture(bool shown);
};

}  // namespace md
