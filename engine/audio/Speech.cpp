// SPDX-License-Identifier: MIT
#include "engine/audio/Speech.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace md {
namespace {

// How long the recording synthesiser counts a phrase as being said: a slow voice's pace.
constexpr double kRecordedSecondsPerWord = 0.45;
constexpr double kRecordedMinimumSeconds = 1.0;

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

// The phrases waiting for a voice and the voices made, shared by the main and speech threads.
class SynthesisQueue {
public:
    explicit SynthesisQueue(std::unique_ptr<SpeechSynthesiser> synthesiser)
        : synthesiser_(std::move(synthesiser)), worker_([this] { Work(); }) {}

    ~SynthesisQueue() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_one();
        worker_.join();
    }

    SynthesisQueue(const SynthesisQueue&) = delete;
    SynthesisQueue& operator=(const SynthesisQueue&) = delete;

    // Only the newest request matters: older ones not yet started are dropped.
    void Request(const std::string& phrase) {
        {
            std::lock_guard lock(mutex_);
            waiting_.clear();
            if (!made_.contains(phrase)) waiting_.push_back(phrase);
        }
        wake_.notify_one();
    }

    void Forget() {
        std::lock_guard lock(mutex_);
        waiting_.clear();
    }

    // Whether the phrase's synthesis has finished; its clip (null when it failed) in `clip`.
    bool Made(const std::string& phrase, AudioClipPtr& clip) const {
        std::lock_guard lock(mutex_);
        auto it = made_.find(phrase);
        if (it == made_.end()) return false;
        clip = it->second;
        return true;
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return quit_ || !waiting_.empty(); });
            if (quit_) return;
            const std::string phrase = std::move(waiting_.front());
            waiting_.pop_front();
            if (made_.contains(phrase)) continue;
            lock.unlock();
            AudioClipPtr clip = synthesiser_->Synthesise(phrase);
            lock.lock();
            made_[phrase] = std::move(clip);
        }
    }

    std::unique_ptr<SpeechSynthesiser> synthesiser_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> waiting_;
    std::map<std::string, AudioClipPtr, std::less<>> made_;
    bool quit_ = false;
    std::thread worker_;  // last: it starts once everything it uses is made
};

// Phrases the record of what was said keeps: enough for any check, bounded for a long run.
constexpr size_t kSaidKept = 100;

struct Speaker {
    std::unique_ptr<SynthesisQueue> queue;  // null: the recording synthesiser
    std::string saying;
    float volume = 1.0f;
    VoiceId voice = kNoVoice;
    double recordedLeft = 0.0;
    std::vector<std::string> said;

    void Quiet() {
        if (voice != kNoVoice) Audio().Stop(voice);
        voice = kNoVoice;
        saying.clear();
        recordedLeft = 0.0;
        if (queue) queue->Forget();
    }

    // Starts the phrase's voice when its samples are ready; a phrase that cannot sound ends.
    void StartWhenMade() {
        AudioClipPtr clip;
        if (!queue->Made(saying, clip)) return;
        voice = Audio().Play(clip, volume, false);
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
        if (s.recordedLeft <= 0) s.Quiet();
    } else if (s.voice == kNoVoice) {
        s.StartWhenMade();
    } else if (!Audio().IsPlaying(s.voice)) {
        s.Quiet();
    }
}

void Speech::SetSynthesiser(std::unique_ptr<SpeechSynthesiser> synthesiser) {
    Speaker& s = TheSpeaker();
    s.Quiet();
    s.queue.reset();
    if (synthesiser) s.queue = std::make_unique<SynthesisQueue>(std::move(synthesiser));
}

bool Speech::IsCached(const std::string& phrase) {
    AudioClipPtr clip;
    const Speaker& s = TheSpeaker();
    return s.queue && s.queue->Made(phrase, clip) && clip;
}

void Speech::ResetForTests() {
    SetSynthesiser(nullptr);
    TheSpeaker().said.clear();
}

}  // namespace md
