// SPDX-License-Identifier: MIT
#include "games/everyday/foodmaker/ItemDragFoodMaker.h"

#include <nlohmann/json.hpp>

#include "games/everyday/drag/TapToPlace.h"

#include "shell/SoundManager.h"

namespace md {

void ItemDragFoodMaker::Describe(TypeInfo<ItemDragFoodMaker>& t) {
    t.fields<DragSettings>();
}

void ItemDragFoodMaker::Awake() { Settle(transform()); }

void ItemDragFoodMaker::OnPointerDown(const PointerEvent&) {
    PickUp(transform());
    SoundManager::Instance().Play_ItemPick();
}

// When HoldRelease returns true the release has been dealt with and the picture must not be sent
// home as well.
void ItemDragFoodMaker::OnPointerUp(const PointerEvent& e) {
    if (TapToPlace::HoldRelease(*this, e)) return;
    SendHome(transform());
}

void ItemDragFoodMaker::OnApplicationPause(bool) { SendHome(transform()); }

// The pointer handlers act once per event; this is the one call made each frame, so the picture's
// movement between events depends on it.
void ItemDragFoodMaker::Update() { MotionFrame(transform()); }

void ItemDragFoodMaker::DumpState(nlohmann::json& out) const {
    DumpMotion(out);
    out["draggingSpeed"] = draggingSpeed;
}

}  // namespace md
