#pragma once
// A picture of the food maker that the child picks up: it follows the finger while held and
// springs back to its resting place when let go, wherever that is. A potion bottle carries one;
// the bottle's PotionScript changes its speed and holding flag while it is held and while it pours.

#include "engine/core/Events.h"
#include "engine/core/Registry.h"

namespace md {

class ItemDragFoodMaker : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    // Settings from the scene; the motions always use the current values.
    float draggingSpeed = 0;               // rate factor of the follow and return motions
    bool isHoldingItem = false;            // between press and release
    Vec3 startPosition;                    // the local position it was created at
    Vec3 offsetVector;                     // pixels the picture floats above the finger
    bool scaleWhenGrabbed = false;         // enlarge the picture while it is held
    Vec3 scaleVector;                      // local scale while held
    bool returnToStartPosition = false;    // enables the spring-back
    bool returningToStartPosition = false; // on its way back

    static void Describe(TypeInfo<ItemDragFoodMaker>& t);
    void Awake() override;
    void Update() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    // Going to the background and coming back both let go of a held picture.
    void OnApplicationPause(bool paused) override;
    // "isHoldingItem", "returningToStartPosition", "startPosition", "draggingSpeed".
    void DumpState(nlohmann::json& out) const override;

private:
    void LetGo();
};

}  // namespace md
