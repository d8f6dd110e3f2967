// SPDX-License-Identifier: MIT
#include "engine/anim/Playhead.h"

#include <algorithm>
#include <cmath>

namespace md {

// Moves a position along a clip and hands the events it passes to a sink. Start places the
// position, wrapped for a looping clip and held at the end otherwise. Advance splits its step at
// each loop end, and FireUpTo walks one stretch, stopping early on the assumption that events are
// sorted by time.
void Playhead::Start(std::shared_ptr<const Clip> clip, float seconds) {
    clip_ = std::move(clip);
    elapsed_ = std::max(0.0f, seconds);
    time_ = static_cast<float>(elapsed_);
    if (clip_) time_ = clip_->loop && clip_->length > 0 ? std::fmod(time_, clip_->length) : std::min(time_, clip_->length);
    startPending_ = true;
}

bool Playhead::Advance(float seconds, const EventSink& fire) {
    elapsed_ += seconds;
    if (!clip_) return true;
    std::shared_ptr<const Clip> clip = clip_;  // an event may start another clip
    const float length = clip->length;
    float target = time_ + seconds;
    if (clip->loop && length > 0) {
        // From 0.9 in a clip of length 1, a step of 0.3 fires up to 1, restarts at 0 and then
        // fires up to 0.2.
        while (target >= length) {
            target -= length;
            if (!FireUpTo(*clip, length, fire)) return false;
            time_ = 0;
            startPending_ = true;
        }
    } else {
        target = std::min(target, length);
    }
    return FireUpTo(*clip, target, fire);
}

bool Playhead::FireUpTo(const Clip& clip, float to, const EventSink& fire) {
    const float from = time_;
    const bool fromIncluded = startPending_;
    // Stored before any event fires, so that a sink calling Start does not have its new position
    // overwritten.
    time_ = to;
    startPending_ = false;
    for (const ClipEvent& e : clip.events) {
        if (e.time > to) break;
        if (e.time < from || (e.time == from && !fromIncluded)) continue;
        if (!fire(e)) return false;
    }
    return true;
}

}  // namespace md
