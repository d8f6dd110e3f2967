// SPDX-License-Identifier: MIT
#include <flite/flite.h>

#include <mutex>

#include "engine/audio/Speech.h"
#include "engine/core/Log.h"

// Speaks phrases with a flite voice. MakeFliteVoice fetches the one voice of the process, loaded
// on first use, and wraps it in a synthesiser, or warns and returns null without one. Each phrase
// is rendered whole into a wave, which becomes a clip of its own.
extern "C" cst_voice* register_cmu_us_slt(const char* voxdir);

namespace md {
namespace {

// Slower than the voice's own pace, and a little higher: easier for a small child to follow.
constexpr float kDurationStretch = 1.3f;
constexpr float kPitchMean = 180.0f;

// The static initialiser runs once, even when threads race to it. A failed load is remembered too:
// later calls get the same null without another try.
cst_voice* SharedVoice() {
    static cst_voice* voice = [] {
        flite_init();
        cst_voice* v = register_cmu_us_slt(nullptr);
        if (v) {
            flite_feat_set_float(v->features, "duration_stretch", kDurationStretch);
            flite_feat_set_float(v->features, "int_f0_target_mean", kPitchMean);
        }
        return v;
    }();
    return voice;
}

class FliteVoice final : public SpeechSynthesiser {
public:
    explicit FliteVoice(cst_voice* voice) : voice_(voice) {}

    AudioClipPtr Synthesise(const std::string& phrase) override {
        cst_wave* wave = flite_text_to_wave(phrase.c_str(), voice_);
        if (!wave) {
            Log::Warning("The voice could not say \"" + phrase + "\"");
            return nullptr;
        }
        // The samples are copied, and the rate read, before delete_wave frees the wave holding
        // them.
        AudioClip::Samples samples(wave->samples, wave->samples + wave->num_samples * wave->num_channels);
        const int rate = wave->sample_rate;
        delete_wave(wave);
        return std::make_shared<AudioClip>("say: " + phrase, rate, std::move(samples));
    }

private:
    // Not owned: synthesisers share the voice from SharedVoice, so the destructor must not free
    // it.
    cst_voice* voice_;
};

}  // namespace

std::unique_ptr<SpeechSynthesiser> MakeFliteVoice() {
    cst_voice* voice = SharedVoice();
    if (!voice) {
        Log::Warning("The flite voice could not be loaded; the game's words are not spoken");
        return nullptr;
    }
    return std::make_unique<FliteVoice>(voice);
}

}  // namespace md
