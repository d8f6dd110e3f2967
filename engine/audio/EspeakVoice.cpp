// SPDX-License-Identifier: MIT
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <cctype>
#include <mutex>
#include <string>

#include "engine/audio/EspeakVoice.h"
#include "engine/audio/Speech.h"
#include "engine/core/Log.h"

namespace md {
namespace {

// Slower than espeak-ng's own 175 words a minute, and a little higher: easier for a small child
// to follow, and close to the English voice's pace.
constexpr int kWordsPerMinute = 135;
constexpr int kPitch = 60;  // 0..100, the library's default 50

// espeak-ng keeps one voice for the whole process and is used from the speech thread only, one
// phrase at a time; the lock keeps two synthesisers of a test or benchmark apart.
std::mutex& LibraryLock() {
    static std::mutex lock;
    return lock;
}

bool StartLibrary() {
    static const bool started = [] {
        espeak_ng_InitializePath(EspeakDataFolder());
        espeak_ng_ERROR_CONTEXT context = nullptr;
        const espeak_ng_STATUS status = espeak_ng_Initialize(&context);
        if (context) espeak_ng_ClearErrorContext(&context);
        if (status != ENS_OK) return false;
        if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) return false;
        espeak_SetSynthCallback([](short* samples, int count, espeak_EVENT* events) {
            auto* out = static_cast<AudioClip::Samples*>(events->user_data);
            if (samples && count > 0) out->insert(out->end(), samples, samples + count);
            return 0;
        });
        return true;
    }();
    return started;
}

class EspeakVoice final : public SpeechSynthesiser {
public:
    explicit EspeakVoice(std::string voice) : voice_(std::move(voice)) {}

    AudioClipPtr Synthesise(const std::string& phrase) override {
        std::lock_guard lock(LibraryLock());
        if (espeak_ng_SetVoiceByName(voice_.c_str()) != ENS_OK) {
            Log::Warning("The espeak-ng voice \"" + voice_ + "\" could not be loaded to say \"" + phrase + "\"");
            return nullptr;
        }
        espeak_SetParameter(espeakRATE, kWordsPerMinute, 0);
        espeak_SetParameter(espeakPITCH, kPitch, 0);
        AudioClip::Samples samples;
        const espeak_ERROR said =
            espeak_Synth(phrase.c_str(), phrase.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &samples);
        if (said != EE_OK || samples.empty()) {
            Log::Warning("The voice could not say \"" + phrase + "\"");
            return nullptr;
        }
        return std::make_shared<AudioClip>("say: " + phrase, espeak_ng_GetSampleRate(), std::move(samples));
    }

private:
    std::string voice_;
};

}  // namespace

// "pt_BR" is the library's "pt-br"; the Serbian of "sr@latin" is "sr" (it reads both scripts).
std::string EspeakVoiceName(std::string language) {
    if (const auto at = language.find('@'); at != std::string::npos) language.erase(at);
    for (char& c : language) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return language;
}

std::unique_ptr<SpeechSynthesiser> MakeEspeakVoice(const std::string& language) {
    std::lock_guard lock(LibraryLock());
    const std::string voice = EspeakVoiceName(language);
    if (!StartLibrary()) {
        Log::Warning("espeak-ng could not start; the game's words are not spoken");
        return nullptr;
    }
    // The library keeps the list of voices it found first; the browser adds a voice's data when
    // its language is first chosen, so the list is read again.
    espeak_ListVoices(nullptr);
    if (espeak_ng_SetVoiceByName(voice.c_str()) != ENS_OK) {
        Log::Warning("espeak-ng has no voice for \"" + language + "\"; the game's words are not spoken");
        return nullptr;
    }
    return std::make_unique<EspeakVoice>(voice);
}

}  // namespace md
