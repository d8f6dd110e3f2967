// SPDX-License-Identifier: MIT
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/SoundLibrary.h"
#include "engine/audio/Speech.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace md {

// Ties a sound source to the process-wide backend. The source keeps the id of its latest voice:
// Play replaces that voice, Stop gives it up, and the setters store their value before passing it
// on. Switching the source off or destroying it ends the sound. A per-frame system advances the
// backend and the speech by unscaled time, so the game's time scale does not affect them.
void Codec<AudioClipPtr>::Read(const nlohmann::json& j, AudioClipPtr& out, const LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) ctx.Fail("a sound name");
    out = SoundLibrary::Get(j.get<std::string>());
    if (!out) {
        std::string names;
        for (auto n : SoundLibrary::Names()) names += (names.empty() ? "" : ", ") + std::string(n);
        ctx.Fail("one of the sounds " + names + ", but there is none named \"" + j.get<std::string>() + "\"");
    }
}

void AudioSource::Describe(TypeInfo<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    Stop();
    voice_ = Audio().Play(clip, Heard(), loop);
    // A new voice knows nothing of the mute flag, so it is applied again after each start.
    if (mute) Audio().SetMute(voice_, true);
}

void AudioSource::Stop() {
    if (voice_ != kNoVoice) Audio().Stop(voice_);
    // With the id cleared, a second Stop does nothing, as when OnDestroy follows OnDisable.
    voice_ = kNoVoice;
}

bool AudioSource::isPlaying() const { return voice_ != kNoVoice && Audio().IsPlaying(voice_); }

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    // Without a voice the id is kNoVoice, which backends ignore; the stored volume then serves the
    // next Play.
    Audio().SetVolume(voice_, Heard());
}

void AudioSource::SetDuck(float level) {
    level = std::clamp(level, 0.0f, 1.0f);
    if (level == duck_) return;
    duck_ = level;
    Audio().SetVolume(voice_, Heard());
}

float AudioSource::Heard() const { return std::clamp(volume, 0.0f, 1.0f) * duck_; }

void AudioSource::SetMute(bool m) {
    mute = m;
    Audio().SetMute(voice_, m);
}

void AudioSource::DumpState(nlohmann::json& out) const {
    out["playing"] = isPlaying();
    if (clip) out["clip"] = clip->name();
    out["volume"] = volume;
}

namespace {
class AudioClockSystem : public EngineSystem {
public:
    void BeginFrame() override {
        Audio().Advance(Time::unscaledDeltaTime());
        Speech::Advance(Time::unscaledDeltaTime());
    }
    // Words belong to the scene that showed them.
    void OnSceneUnloading(Scene&) override { Speech::Stop(); }
};
}  // namespace

void InstallAudio() {
    // Static because the engine is handed a plain pointer to it.
    static AudioClockSystem system;
    Engine::AddSystem(&system);
}

void RegisterAudioComponents() { Registry::Get().Register<AudioSource>("AudioSource"); }

}  // namespace md
