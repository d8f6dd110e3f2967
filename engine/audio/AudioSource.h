// SPDX-License-Identifier: MIT
#pragma once
// A sound source on an object: one clip, played from its start through the process-wide backend.

#include "engine/audio/AudioBackend.h"
#include "engine/core/Registry.h"

namespace md {

// Clips are named in scene files by the names their recipes were registered under: "clip": "Beep".
template <>
struct Codec<AudioClipPtr> {
    static void Read(const nlohmann::json& j, AudioClipPtr& out, const LoadContext& ctx);
    static void Copy(const AudioClipPtr& f, AudioClipPtr& t, const CopyMap&) { t = f; }
};

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;  // plays each time it is enabled

    static void Describe(TypeInfo<AudioSource>& t);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Play();
    void Stop();
    bool isPlaying() const;
    void SetVolume(float v);
    void SetMute(bool m);
    // Plays at `level` (0..1) of its volume, leaving the volume as it is: music under speech.
    void SetDuck(float level);
    void DumpState(nlohmann::json& out) const override;

private:
    float Heard() const;
    VoiceId voice_ = kNoVoice;
    float duck_ = 1.0f;
};

// Advances the backend's clock and the speech each frame (the silent backend ends voices by it).
void InstallAudio();
void RegisterAudioComponents();

}  // namespace md
