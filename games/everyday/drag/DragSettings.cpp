// SPDX-License-Identifier: MIT
#include "games/everyday/drag/DragSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "games/everyday/drag/DragAndReturn.h"

namespace md {

// Keeps the held and returning flags of a picture and turns them into one motion step per frame.
// PickUp and PutDown switch the held flag, SendHome also starts the return, and MotionFrame steps
// it until it arrives. The return steers by startPosition, which Settle takes from the current
// local position, so Settle belongs at a moment when the picture stands in its resting place.
void DragSettings::Describe(FieldSet<DragSettings>& f) {
    f.field("draggingSpeed", &DragSettings::draggingSpeed)
        .field("isHoldingItem", &DragSettings::isHoldingItem)
        .field("scaleWhenGrabbed", &DragSettings::scaleWhenGrabbed)
        .field("returnToStartPosition", &DragSettings::returnToStartPosition)
        .field("startPosition", &DragSettings::startPosition)
        .field("offsetVector", &DragSettings::offsetVector)
        .field("scaleVector", &DragSettings::scaleVector)
        .field("returningToStartPosition", &DragSettings::returningToStartPosition);
}

void DragSettings::DumpMotion(nlohmann::json& out) const {
    out["isHoldingItem"] = isHoldingItem;
    out["startPosition"] = {startPosition.x, startPosition.y, startPosition.z};
    out["returningToStartPosition"] = returningToStartPosition;
}

void DragSettings::Settle(const Transform& t) {
    isHoldingItem = false;
    startPosition = t.localPosition();
    returningToStartPosition = false;
}

void DragSettings::PickUp(Transform& t) {
    isHoldingItem = true;
    if (scaleWhenGrabbed) t.SetLocalScale(scaleVector);
}

void DragSettings::PutDown(Transform& t) {
    isHoldingItem = false;
    if (scaleWhenGrabbed) t.SetLocalScale(Vec3::One());
}

void DragSettings::SendHome(Transform& t) {
    PutDown(t);
    returningToStartPosition = true;
}

bool DragSettings::MotionFrame(Transform& t) {
    // Being held comes before returning: a picture taken on its way home follows the finger, and
    // its returning flag stays set meanwhile.
    if (isHoldingItem) {
        DragAndReturn::FollowPointer(t, offsetVector, draggingSpeed);
        return false;
    }
    // The order of the tests matters, since StepHome moves the picture and may run only when both
    // flags allow it.
    if (!returnToStartPosition || !returningToStartPosition || !DragAndReturn::StepHome(t, startPosition, draggingSpeed))
        return false;
    returningToStartPosition = false;
    return true;
}

}  // namespace md
