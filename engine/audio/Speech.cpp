// SPDX-License-Identifier: MIT
#include "engine/audio/Speech.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SynthesisQueue.h"
#include "engine/core/Log.h"

namespace md {
namespace {

// How long the recording synthesiser counts a phrase as being said: a slow voice's pace.
constexpr double kRecordedSecondsPerWord = 0.45;
constexpr double kRecordedMinimumSeconds = 1.0;

// Counts the steps from a gap into a word, so repeated spaces add nothing. Two words would take
// 0.9 seconds and are raised to the minimum of 1; four words take 1.8.
double RecordedLength(const std::string& phrase) {
    int words = 0;
    bool inWord = false;
    for (char c : phrase) {
        const bool letter = c != ' ' && c != '\n' && c != '\t';
        if (letter && !inWord) ++words;
        inWord = letter;
    }
    return std::max(kRecordedMinimumSeconds, words * kRecordedSecondsPerWord);
}

// Phrases the record of what was said keeps: enough for any check, bounded for a long run.
constexpr size_t kSaidKept = 100;

struct Speaker {
    std::unique_ptr<SynthesisQueue> queue;  // null: the recording synthesiser
    std::string saying;
    float volume = 1.0f;
    VoiceId voice = kNoVoice;
    double recordedLeft = 0.0;
    std::vector<std::string> said;

    // Returns to the idle state but keeps the volume, the record of phrases and the queue itself.
    // Harmless when already quiet.
    void Quiet() {
        if (voice != kNoVoice) Audio().Stop(voice);
        voice = kNoVoice;
        saying.clear();
        recordedLeft = 0.0;
        if (queue) queue->Forget();
    }

    // Starts the phrase's voice when its samples are ready; a phrase that cannot sound ends.
    void StartWhenMade() {
        // Needs a queue, so callers check for one first. Made answers false while the phrase is
        // still waiting; it can also answer true with a null clip.
        AudioClipPtr clip;
        if (!queue->Made(saying, clip)) return;
        voice = Audio().Play(clip, volume, false);
        // Clearing the phrase makes Advance stop asking for a voice that will not come.
        if (voice == kNoVoice) saying.clear();
    }
};

Speaker& TheSpeaker() {
    static Speaker speaker;
    return speaker;
}

}  // namespace

void Speech::Say(const std::string& phrase, float volume) {
    Speaker& s = TheSpeaker();
    // Comes before the empty check, so an empty phrase still stops the current one.
    s.Quiet();
    if (phrase.empty()) return;
    Log::Info("say: " + phrase);
    s.said.push_back(phrase);
    if (s.said.size() > kSaidKept) s.said.erase(s.said.begin());
    s.saying = phrase;
    s.volume = std::clamp(volume, 0.0f, 1.0f);
    if (!s.queue) {
        s.recordedLeft = RecordedLength(phrase);
        return;
    }
    s.queue->Request(phrase);
    // A phrase made earlier starts within this call; otherwise Advance tries again each frame.
    s.StartWhenMade();
}

void Speech::Stop() { TheSpeaker().Quiet(); }

const std::string& Speech::Saying() { return TheSpeaker().saying; }

const std::vector<std::string>& Speech::Said() { return TheSpeaker().said; }

void Speech::Advance(double seconds) {
    Speaker& s = TheSpeaker();
    if (s.saying.empty()) return;
    if (!s.queue) {
        s.recordedLeft -= seconds;
        // Nothing plays in this mode, so the countdown alone ends the phrase.
        if (s.recordedLeft <= 0) s.Quiet();
    } else if (s.voice == kNoVoice) {
        // No voice yet means the phrase still waits for its samples.
        s.queue->Pump();
        s.StartWhenMade();
    } else if (!Audio().IsPlaying(s.voice)) {
        s.Quiet();
    }
}

void Speech::SetSynthesiser(std::unique_ptr<SpeechSynthesiser> synthesiser) {
    Speaker& s = TheSpeaker();
    // Must come before the queue is dropped, since it stops the voice and has the queue forget its
    // request.
    s.Quiet();
    s.queue.reset();
    if (synthesiser) s.queue = SynthesisQueue::Make(std::move(synthesiser));
}

void Speech::SetLateSynthesiser(std::unique_ptr<SpeechSynthesiser> synthesiser) {
    Speaker& s = TheSpeaker();
    // A copy, because SetSynthesiser clears `saying`.
    const std::string phrase = s.saying;
    SetSynthesiser(std::move(synthesiser));
    if (phrase.empty() || !s.queue) return;
    // Set directly and not through Say, so the phrase is not logged and recorded a second time.
    // The volume is still the one Say stored.
    s.saying = phrase;
    s.queue->Request(phrase);
    s.StartWhenMade();
}

bool Speech::IsCached(const std::string& phrase) {
    AudioClipPtr clip;
    const Speaker& s = TheSpeaker();
    // The last test leaves out a phrase whose synthesis finished without a clip.
    return s.queue && s.queue->Made(phrase, clip) && clip;
}

void Speech::ResetForTests() {
    SetSynthesiser(nullptr);
    TheSpeaker().said.clear();
}

}  // namespace md
