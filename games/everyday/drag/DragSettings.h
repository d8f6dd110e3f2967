// SPDX-License-Identifier: MIT
#pragma once
// The settings and the motion state of a picture in every drag game (shopping, food maker, room
// clean-up, classification), with the steps of the drag-and-return motion that change them. Each
// game's drag component derives from it, so the scene files of all four set these under the same
// names.

#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace md {

class Transform;

struct DragSettings {
    float draggingSpeed = 0;                // rate factor of the follow and return motions
    bool isHoldingItem = false;             // between press and release
    bool scaleWhenGrabbed = false;          // enlarge the picture while it is held
    bool returnToStartPosition = false;     // enables the return motion
    Vec3 startPosition;                     // where the picture rests in its parent
    Vec3 offsetVector;                      // pixels the picture floats away from the finger
    Vec3 scaleVector;                       // local scale while held
    bool returningToStartPosition = false;  // moving back to startPosition

    static void Describe(FieldSet<DragSettings>& f);
    // "isHoldingItem", "startPosition" and "returningToStartPosition": what the motion sets.
    void DumpMotion(nlohmann::json& out) const;

    // At rest where it stands: not held, not on its way back, its local position its resting place.
    void Settle(const Transform& t);
    // Pressed: held, and enlarged to scaleVector when scaleWhenGrabbed.
    void PickUp(Transform& t);
    // Released: no longer held, and back to its own size when it was enlarged.
    void PutDown(Transform& t);
    // Released and on its way home.
    void SendHome(Transform& t);
    // One frame of the motion (DragAndReturn): after the finger while held, else a step home while
    // returning. Returns true on the frame it arrives, when returningToStartPosition goes false.
    bool MotionFrame(Transform& t);
};

}  // namespace md
