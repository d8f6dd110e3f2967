// SPDX-License-Identifier: MIT
#include "engine/audio/EspeakVoice.h"
#include "engine/audio/Speech.h"
#include "engine/core/Language.h"

namespace md {

// The system's espeak-ng-data (Debian's espeak-ng-data package).
const char* EspeakDataFolder() { return nullptr; }

// flite's English voice is the friendlier of the two; espeak-ng speaks the other languages.
std::unique_ptr<SpeechSynthesiser> MakeVoice(const std::string& language) {
    return language == kEnglish ? MakeFliteVoice() : MakeEspeakVoice(language);
}

}  // namespace md
