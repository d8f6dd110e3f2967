#pragma once
// A sound ready to play: mono 16-bit samples at a sample rate. Clips are made once and shared,
// read-only, by every source and backend that plays them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace md {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;  // mono

    // Seconds the clip lasts.
    float Length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace md
