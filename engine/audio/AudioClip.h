// SPDX-License-Identifier: MIT
#pragma once
// A sound ready to play: mono 16-bit samples at a sample rate. Clips are made once and shared,
// read-only, by every source and backend that plays them. A clip may be given a way to make its
// samples instead of the samples themselves: they are made the first time they are asked for, so
// a scene can name every sound it might play and pay only for those it plays. A clip may also be
// a sound file among the assets, of a known length: only a device backend opens it.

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
    // A sound file, `file` being its path inside the assets folder, that lasts `seconds`.
    AudioClip(std::string name, std::string file, float seconds)
        : name_(std::move(name)), file_(std::move(file)), fileSeconds_(seconds), made_now_(true) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    // The sound file inside the assets folder; empty for a clip of samples.
    const std::string& file() const { return file_; }
    // Whether there is nothing to hear: no samples (made now if they were not yet), or a file of
    // no length.
    bool Empty() const { return file_.empty() ? samples().empty() : fileSeconds_ <= 0; }
    // Mono samples, none for a sound file; made now if they were not yet. Safe on any thread.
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
        if (!file_.empty()) return fileSeconds_;
        return sampleRate_ > 0 ? static_cast<float>(samples().size()) / static_cast<float>(sampleRate_) : 0.0f;
    }

private:
    std::string name_;
    std::string file_;
    float fileSeconds_ = 0.0f;
    int sampleRate_ = 44100;
    mutable Samples samples_;
    mutable std::function<Samples()> make_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> made_now_ = false;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace md
