#pragma once
// The settings and the motion state of a picture in every drag game (shopping, food maker, room
// clean-up, classification). Each game's drag component derives from it, so the scene files of
// all four set these under the same names.

#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace md {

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
};

}  // namespace md
