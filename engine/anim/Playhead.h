// SPDX-License-Identifier: MIT
#pragma once
// A clip's place in time while it plays, and which of its events have fired on this pass.

#include <functional>
#include <memory>

#include "engine/anim/Clip.h"

namespace md {

class Playhead {
public:
    // Called for each event the playhead passes, in time order. Returns false when the call
    // replaced what was playing: the playhead is then left alone.
    using EventSink = std::function<bool(const ClipEvent&)>;

    // Starts `clip` (none: an empty state that only counts time) at `seconds` into it; the
    // events at that very time fire with the next advance.
    void Start(std::shared_ptr<const Clip> clip, float seconds = 0);
    // Moves on by `seconds`: events passed fire once each; a looping clip fires them on every
    // pass, events at its start and end included. False when the sink asked to stop.
    bool Advance(float seconds, const EventSink& fire);

    const Clip* clip() const { return clip_.get(); }
    float time() const { return time_; }
    // Seconds since the start; the passes of a looping clip add up.
    double elapsed() const { return elapsed_; }
    // A clip that does not loop has reached its end.
    bool finished() const { return clip_ && !clip_->loop && time_ >= clip_->length; }

private:
    bool FireUpTo(const Clip& clip, float to, const EventSink& fire);

    std::shared_ptr<const Clip> clip_;
    float time_ = 0;
    double elapsed_ = 0;
    bool startPending_ = true;  // events at time_ itself are still due
};

}  // namespace md
