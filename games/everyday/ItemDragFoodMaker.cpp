/*
 * Moves a picture with the pointer while it is held and back to its starting place afterwards. The
 * pointer handlers only set flags and scale; Update reads those flags each frame and does the
 * moving. Awake must run first, because it records the place to return to.
 */
#include "games/everyday/ItemDragFoodMaker.h"

#include <nlohmann/json.hpp>

#include "games/everyday/DragAndReturn.h"
#include "shell/SoundManager.h"

namespace md {

void ItemDragFoodMaker::Describe(TypeInfo<ItemDragFoodMaker>& t) {
    t.fields<DragSettings>();
}

void ItemDragFoodMaker::Awake() {
    isHoldingItem = false;
    startPosition = transform().localPosition();
    returningToStartPosition = false;
}

void ItemDragFoodMaker::OnPointerDown(const PointerEvent&) {
    isHoldingItem = true;
    if (scaleWhenGrabbed) transform().SetLocalScale(scaleVector);
    SoundManager::Instance().Play_ItemPick();
}

void ItemDragFoodMaker::OnPointerUp(const PointerEvent&) { LetGo(); }

void ItemDragFoodMaker::OnApplicationPause(bool) { LetGo(); }

void ItemDragFoodMaker::LetGo() {
    isHoldingItem = false;
    // The scale goes back to one, not to whatever it was before the press.
    if (scaleWhenGrabbed) transform().SetLocalScale(Vec3::One());
    returningToStartPosition = true;
}

void ItemDragFoodMaker::Update() {
    if (isHoldingItem) {
        DragAndReturn::FollowPointer(transform(), offsetVector, draggingSpeed);
        return;
    }
    // StepHome runs only when both flags are set, and its true result ends the motion.
    if (returnToStartPosition && returningToStartPosition && DragAndReturn::StepHome(transform(), startPosition, draggingSpeed))
        returningToStartPosition = false;
}

void ItemDragFoodMaker::DumpState(nlohmann::json& out) const {
    DumpMotion(out);
    out["draggingSpeed"] = draggingSpeed;
}

}  // namespace md
