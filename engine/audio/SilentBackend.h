// SPDX-License-Identifier: MIT
#pragma once
// A backend without a device. Voices keep their place on the backend's own clock, which Advance
// moves, so a clip ends after its length as it would when heard; every play is recorded so that
// tests can check what sounded and when.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace md {

class SilentBackend : public AudioBackend {
public:
    struct Voice {
        AudioClipPtr clip;
        float volume = 1.0f;
        bool muted = false;
        bool loop = false;
        double position = 0.0;  // seconds into the clip (a looping clip not yet made: since it began)
    };

    struct PlayRecord {
        std::string clip;
        double time = 0.0;  // on the backend's clock
        float volume = 1.0f;
        bool loop = false;
    };

    VoiceId Play(AudioClipPtr clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMute(VoiceId voice, bool muted) override;
    bool IsPlaying(VoiceId voice) const override;
    void Advance(double seconds) override;

    // Seconds advanced since the backend was made.
    double Now() const { return now_; }
    // The voice while it plays, else null.
    const Voice* Find(VoiceId voice) const;
    // Every play so far, oldest first.
    const std::vector<PlayRecord>& Played() const { return played_; }
    bool WasPlayed(std::string_view clipName) const;
    void ClearPlayed() { played_.clear(); }

private:
    Voice* FindPlaying(VoiceId voice);

    std::map<VoiceId, Voice> voices_;
    std::vector<PlayRecord> played_;
    VoiceId lastId_ = kNoVoice;
    double now_ = 0.0;
};

}  // namespace md
