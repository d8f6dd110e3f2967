// SPDX-License-Identifier: MIT
#include "engine/audio/Speech.h"
#include "engine/core/Language.h"
#include "engine/core/Log.h"

namespace md {

// The page carries flite's English voice; the other languages are written, not yet spoken, until
// the browser's own speech serves them.
std::unique_ptr<SpeechSynthesiser> MakeVoice(const std::string& language) {
    if (language == kEnglish) return MakeFliteVoice();
    Log::Info("The browser build has no voice for \"" + language + "\": its words are shown, not spoken");
    return nullptr;
}

}  // namespace md
