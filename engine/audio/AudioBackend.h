// SPDX-License-Identifier: MIT
#pragma once
// Where sounds go: a device, or nowhere (headless runs and tests). Audio sources start voices
// through the process-wide backend and steer them by id.

#include <memory>

#include "engine/audio/AudioClip.h"

namespace md {

// A voice is one playing of a clip. Ids are never reused, so an old id cannot reach a new voice.
using VoiceId = int;
constexpr VoiceId kNoVoice = 0;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the clip from its beginning at volume 0..1. A null or empty clip plays nothing and
    // gives kNoVoice.
    virtual VoiceId Play(AudioClipPtr clip, float volume, bool loop) = 0;
    // These ignore ids that are not playing.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // A muted voice goes on playing silently and keeps its volume for when it is unmuted.
    virtual void SetMute(VoiceId voice, bool muted) = 0;
    // False once the voice has ended or been stopped; a looping voice plays until stopped.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Called once a frame with the real time that passed.
    virtual void Advance(double seconds) = 0;
};

// The process-wide backend; a silent one until another is set.
AudioBackend& Audio();
// Replaces the process-wide backend (stopping the old one's voices); null puts a silent one back.
void SetAudioBackend(std::unique_ptr<AudioBackend> backend);

}  // namespace md
