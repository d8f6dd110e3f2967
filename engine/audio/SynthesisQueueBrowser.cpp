// SPDX-License-Identifier: MIT
// The browser's synthesis: the page has one thread, so the phrase waiting is made on it, between
// two frames, the first time it is said (a few tens of milliseconds), and kept for the run.
#include <emscripten.h>

#include <cstdio>
#include <map>
#include <optional>

#include "engine/audio/Speech.h"
#include "engine/audio/SynthesisQueue.h"
#include "engine/core/Log.h"

namespace md {
namespace {

class FrameSynthesisQueue final : public SynthesisQueue {
public:
    explicit FrameSynthesisQueue(std::unique_ptr<SpeechSynthesiser> synthesiser) : synthesiser_(std::move(synthesiser)) {}

    void Request(const std::string& phrase) override {
        if (made_.contains(phrase)) waiting_.reset();
        else waiting_ = phrase;
    }

    void Forget() override { waiting_.reset(); }

    bool Made(const std::string& phrase, AudioClipPtr& clip) const override {
        auto it = made_.find(phrase);
        if (it == made_.end()) return false;
        clip = it->second;
        return true;
    }

    void Pump() override {
        if (!waiting_) return;
        const std::string phrase = std::move(*waiting_);
        waiting_.reset();
        const double start = emscripten_get_now();
        AudioClipPtr clip = synthesiser_->Synthesise(phrase);
        if (clip) LogMade(phrase, *clip, emscripten_get_now() - start);
        made_[phrase] = std::move(clip);
    }

private:
    // What the frame that made a phrase paid for it, for the console and the browser tests.
    static void LogMade(const std::string& phrase, const AudioClip& clip, double milliseconds) {
        char figures[64];
        std::snprintf(figures, sizeof figures, "%.2f s of voice made in %.0f ms", clip.Length(), milliseconds);
        Log::Info(std::string("voice: ") + figures + ": " + phrase);
    }

    std::unique_ptr<SpeechSynthesiser> synthesiser_;
    std::optional<std::string> waiting_;
    std::map<std::string, AudioClipPtr, std::less<>> made_;
};

}  // namespace

std::unique_ptr<SynthesisQueue> SynthesisQueue::Make(std::unique_ptr<SpeechSynthesiser> synthesiser) {
    return std::make_unique<FrameSynthesisQueue>(std::move(synthesiser));
}

}  // namespace md
