// SPDX-License-Identifier: MIT
#include "engine/audio/SilentBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace md {

VoiceId SilentBackend::Play(AudioClipPtr clip, float volume, bool loop) {
    // Nobody hears a looping voice here and it never ends by itself, so a clip still to be made
    // (the music) is not made for it.
    if (!clip || ((!loop || clip->IsMade()) && clip->Empty())) return kNoVoice;
    const float level = std::clamp(volume, 0.0f, 1.0f);
    played_.push_back({clip->name(), now_, level, loop});
    const VoiceId id = ++lastId_;
    voices_[id] = Voice{std::move(clip), level, false, loop, 0.0};
    return id;
}

void SilentBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void SilentBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = FindPlaying(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentBackend::SetMute(VoiceId voice, bool muted) {
    if (Voice* v = FindPlaying(voice)) v->muted = muted;
}

bool SilentBackend::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

void SilentBackend::Advance(double seconds) {
    if (seconds <= 0) return;
    now_ += seconds;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        v.position += seconds;
        if (v.loop) {
            // Turns are counted once the clip is there (it may never be, see Play).
            if (v.clip->IsMade() && v.clip->Length() > 0) v.position = std::fmod(v.position, v.clip->Length());
            ++it;
        } else if (v.position >= v.clip->Length()) {
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

const SilentBackend::Voice* SilentBackend::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() ? &it->second : nullptr;
}

SilentBackend::Voice* SilentBackend::FindPlaying(VoiceId voice) {
    return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

bool SilentBackend::WasPlayed(std::string_view clipName) const {
    return std::any_of(played_.begin(), played_.end(), [&](const PlayRecord& r) { return r.clip == clipName; });
}

}  // namespace md
