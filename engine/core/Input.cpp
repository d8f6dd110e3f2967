// SPDX-License-Identifier: MIT
#include "engine/core/Input.h"

namespace md {

// Gathers input in queues between frames and turns it into one steady picture at BeginFrame. Flags
// for a single frame are rebuilt there, while held and the position carry over.
Input::State Input::s_;

void Input::QueuePointer(PointerAction action, Vec2 screenPosition) { s_.queued.push_back({action, screenPosition}); }

void Input::QueueBackKey() { s_.queuedBack++; }

void Input::QueueKey(Key key) { s_.queuedKeys |= Bit(key); }

void Input::BeginFrame() {
    s_.down = s_.up = false;
    s_.back = s_.queuedBack > 0;
    s_.queuedBack = 0;
    s_.keys = s_.queuedKeys;
    s_.queuedKeys = 0;
    s_.frameEvents.swap(s_.queued);
    s_.queued.clear();
    for (auto& e : s_.frameEvents) {
        s_.position = e.position;
        if (e.action == PointerAction::Down) {
            s_.down = true;
            s_.held = true;
        } else if (e.action == PointerAction::Up) {
            // A release counts only after a press. Down and Up in one frame set both flags.
            s_.up = s_.held || s_.up;
            s_.held = false;
        }
    }
}

void Input::Reset() { s_ = State{}; }

}  // namespace md
