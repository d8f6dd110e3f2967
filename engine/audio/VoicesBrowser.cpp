// SPDX-License-Identifier: MIT
#include <emscripten.h>

#include "engine/audio/EspeakVoice.h"
#include "engine/audio/Speech.h"
#include "engine/core/Language.h"
#include "engine/core/Log.h"

namespace md {
namespace {

// Where the page writes espeak-ng's data, in the module's memory file system.
constexpr const char* kEspeakData = "/marketday/espeak-ng-data";

// The page (web/voices.js) fetches a voice's data from the site when its language is first
// chosen, writes it under `folder` and then calls md_voice_arrived; the English-speaking child's
// first visit never loads it.
EM_JS(int, md_page_has_voice, (const char* voice), {
    return Module.marketDayVoices.has(UTF8ToString(voice)) ? 1 : 0;
});
EM_JS(void, md_page_fetch_voice, (const char* voice, const char* folder), {
    Module.marketDayVoices.fetch(UTF8ToString(voice), UTF8ToString(folder));
});

}  // namespace

const char* EspeakDataFolder() { return kEspeakData; }

// flite's English voice is the friendlier of the two; espeak-ng speaks the other languages, once
// the page has their data. Until then the words are shown and logged, not spoken.
std::unique_ptr<SpeechSynthesiser> MakeVoice(const std::string& language) {
    if (language == kEnglish) return MakeFliteVoice();
    const std::string voice = EspeakVoiceName(language);
    if (md_page_has_voice(voice.c_str())) return MakeEspeakVoice(language);
    Log::Info("The voice of \"" + language + "\" is being fetched; the words are spoken once it is here");
    md_page_fetch_voice(voice.c_str(), kEspeakData);
    return nullptr;
}

}  // namespace md

// The page has written a voice's data: it speaks if the game's language still wants it.
extern "C" EMSCRIPTEN_KEEPALIVE void md_voice_arrived(const char* voice) {
    const std::string& language = md::Language::Code();
    if (language == md::kEnglish || md::EspeakVoiceName(language) != voice) return;
    md::Speech::SetLateSynthesiser(md::MakeVoice(language));
}
