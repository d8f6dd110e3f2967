// SPDX-License-Identifier: MIT
#pragma once
// A picture of the food maker that the child picks up: it follows the finger while held and
// springs back to its resting place when let go, wherever that is. A potion bottle carries one;
// the bottle's PotionScript changes its speed and holding flag while it is held and while it pours.

#include "engine/core/Events.h"
#include "engine/core/Registry.h"
#include "games/everyday/drag/DragSettings.h"

namespace md {

// Its drag settings come from the scene and startPosition is where it was created; the motions
// always use the current values.
class ItemDragFoodMaker : public Component, public DragSettings, public PointerDownHandler, public PointerUpHandler {
public:
    static void Describe(TypeInfo<ItemDragFoodMaker>& t);
    void Awake() override;
    void Update() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    // Going to the background and coming back both let go of a held picture.
    void OnApplicationPause(bool paused) override;
    // "isHoldingItem", "returningToStartPosition", "startPosition", "draggingSpeed".
    void DumpState(nlohmann::json& out) const override;
};

}  // namespace md
