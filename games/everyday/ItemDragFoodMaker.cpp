#include "games/everyday/ItemDragFoodMaker.h"

#include <nlohmann/json.hpp>

#include "games/everyday/DragAndReturn.h"
#include "shell/SoundManager.h"

namespace md {

void ItemDragFoodMaker::Describe(TypeInfo<ItemDragFoodMaker>& t) {
    t.field("draggingSpeed", &ItemDragFoodMaker::draggingSpeed)
        .field("isHoldingItem", &ItemDragFoodMaker::isHoldingItem)
        .field("startPosition", &ItemDragFoodMaker::startPosition)
        .field("offsetVector", &ItemDragFoodMaker::offsetVector)
        .field("scaleWhenGrabbed", &ItemDragFoodMaker::scaleWhenGrabbed)
        .field("scaleVector", &ItemDragFoodMaker::scaleVector)
        .field("returnToStartPosition", &ItemDragFoodMaker::returnToStartPosition)
        .field("returningToStartPosition", &ItemDragFoodMaker::returningToStartPosition);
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
    if (scaleWhenGrabbed) transform().SetLocalScale(Vec3::One());
    returningToStartPosition = true;
}

void ItemDragFoodMaker::Update() {
    if (isHoldingItem) {
        DragAndReturn::FollowPointer(transform(), offsetVector, draggingSpeed);
        return;
    }
    if (returnToStartPosition && returningToStartPosition && DragAndReturn::StepHome(transform(), startPosition, draggingSpeed))
        returningToStartPosition = false;
}

void ItemDragFoodMaker::DumpState(nlohmann::json& out) const {
    out["isHoldingItem"] = isHoldingItem;
    out["returningToStartPosition"] = returningToStartPosition;
    out["startPosition"] = {startPosition.x, startPosition.y, startPosition.z};
    out["draggingSpeed"] = draggingSpeed;
}

}  // namespace md
