// SPDX-License-Identifier: MIT
#pragma once
// Sends the frame's pointer events to user-interface objects. An event starts at the topmost
// picture that catches the pointer and goes to the nearest object, from that one up through its
// parents, with an enabled component that handles it (engine/core/Events.h):
//  - down goes to the nearest down handler; up goes later to the same object;
//  - a click follows when press and release find the same click handler and no drag began;
//  - a drag begins once the pointer has moved more than a few units while down, and goes to the
//    nearest drag handler of the press (so a scroll view scrolls even when the press landed on a
//    button inside it).

#include "engine/core/Events.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace md {

class SceneObject;

// Told at the press, before any drag, by the object that would take the drag (a scroll view
// stops its glide when touched).
struct PotentialDragHandler {
    virtual ~PotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEvent&) = 0;
};

class PointerDispatch {
public:
    // Canvas units the pointer must travel while down before a drag begins.
    static constexpr float kDragThreshold = 10;

    // Handles the pointer events of this frame (Input::events()).
    static void DispatchFrameEvents();
    // The topmost picture that catches the pointer at a screen point, or nullptr.
    static SceneObject* Raycast(Vec2 screenPixels);
    // A drag is under way.
    static bool dragging();
    // How much larger than its picture the press area of everything that takes a press is, about
    // the picture's middle (1: the picture itself). The pictures stay where and as they are.
    static void SetPressAreaScale(float scale);
    static float pressAreaScale();
    // Forgets the press and drag in progress (scene change, tests).
    static void Reset();
};

// For other systems (colliders under the pointer): whether the pointer is over a picture that
// catches it, and which object that is.
bool PointerOverUI();
SceneObject* ObjectUnderPointer();

}  // namespace md
