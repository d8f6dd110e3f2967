// SPDX-License-Identifier: MIT
#pragma once
// A sound ready to play: mono 16-bit samples at a sample rate. Clips are made once and shared,
// read-only, by every source and backend that plays them. A clip may be given a way to make its
// samples instead of the samples themselves: they are made the first time they are asked for, so
// a scene can name every sound it might play and pay only for those it plays.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace md {

class AudioClip {
public:
    using Samples = std::vector<int16_t>;

    AudioClip() : made_now_(true) {}  // silent: no samples
    AudioClip(std::string name, int sampleRate, Samples samples)
        : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)), made_now_(true) {}
    AudioClip(std::string name, int sampleRate, std::function<Samples()> make)
        : name_(std::move(name)), sampleRate_(sampleRate), make_(std::move(make)) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    // Mono samples; made now if they were not yet. Safe on any thread.
    const Samples& samples() const {
        std::call_once(made_, [this] {
            if (make_) samples_ = make_();
            make_ = nullptr;
            made_now_ = true;
        });
        return samples_;
    }
    // Whether the samples are there without making them: false for a clip still waiting to be
    // made. Safe on any thread.
    bool IsMade() const { return made_now_; }
    // Seconds the clip lasts.
    float Length() const {
        return sampleRate_ > 0 ? static_cast<float>(samples().size()) / static_cast<float>(sampleRate_) : 0.0f;
    }

private:
    std::string name_;
    int sampleRate_ = 44100;
    mutable Samples samples_;
    mutable std::function<Samples()> make_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> made_now_ = false;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace md
