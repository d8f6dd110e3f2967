// SPDX-License-Identifier: MIT
#pragma once
// What the player did this frame: one primary pointer (mouse or first touch), the back key, the
// keys that move and press the keyboard focus, and the pointer's screen position in pixels
// (origin lower left, y up). The platform feeds it; game
// code and the user-interface dispatch read it.

#include <vector>

#include "engine/core/Math.h"

namespace md {

class Input {
public:
    enum class PointerAction { Down, Move, Up };
    // Keys of the keyboard focus (engine/ui/KeyboardFocus.h); TabBack is Shift+Tab.
    enum class Key { Tab, TabBack, Enter, Space, Left, Right, Up, Down };

    // Platform side: events arrive between frames and are applied at the frame's start.
    static void QueuePointer(PointerAction action, Vec2 screenPosition);
    static void QueueBackKey();
    static void QueueKey(Key key);
    static void BeginFrame();

    // Game side.
    static Vec2 pointerPosition() { return s_.position; }
    static bool pointerDown() { return s_.down; }      // went down this frame
    static bool pointerHeld() { return s_.held; }      // is down now
    static bool pointerUp() { return s_.up; }          // was released this frame
    static bool backKeyDown() { return s_.back; }      // "Cancel" went down this frame
    static bool keyDown(Key key) { return (s_.keys & Bit(key)) != 0; }  // went down this frame
    // The pointer events of this frame in order, for the user-interface dispatch.
    struct PointerEventRecord {
        PointerAction action;
        Vec2 position;
    };
    static const std::vector<PointerEventRecord>& events() { return s_.frameEvents; }

    // Only one touch is reported; the platform reads this when it maps touches.
    static bool multiTouchEnabled() { return s_.multiTouch; }
    static void SetMultiTouchEnabled(bool on) { s_.multiTouch = on; }
    static void Reset();

private:
    static unsigned Bit(Key key) { return 1u << static_cast<unsigned>(key); }
    struct State {
        Vec2 position;
        bool down = false, held = false, up = false, back = false, multiTouch = true;
        std::vector<PointerEventRecord> queued, frameEvents;
        int queuedBack = 0;
        unsigned keys = 0, queuedKeys = 0;
    };
    static State s_;
};

}  // namespace md
