#pragma once
// A shop item: a picture on a shelf slot of the store that the child drags out and drops on the
// basket. An article the shopping list still needs flies to a spot in the basket and stays there,
// and a fresh copy takes its place on the shelf; every other drop sends it back to its slot.
// While it rests in its slot the item is transparent over the slot's own picture.

#include <string>

#include "engine/core/Events.h"
#include "engine/core/Registry.h"

namespace md {

class ItemDragShopping : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    // Settings, copied with the item.
    float draggingSpeed = 0;               // rate factor of the follow and return motions
    bool isHoldingItem = false;            // between press and release
    bool scaleWhenGrabbed = false;         // enlarge the item while it is held
    bool returnToStartPosition = false;    // enables the return motion
    Vec3 startPosition;                    // where the item rests: its slot, or its spot in the basket
    Vec3 offsetVector;                     // pixels the item floats above the finger
    Vec3 scaleVector;                      // local scale while held
    bool returningToStartPosition = false; // moving towards startPosition

    static void Describe(TypeInfo<ItemDragShopping>& t);
    void Start() override;
    void Update() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    // Going to the background and coming back both put a held item back in its slot.
    void OnApplicationPause(bool paused) override;
    // "insideBasket" and "placedInsideBasket".
    void DumpState(nlohmann::json& out) const override;

    // Puts a fresh copy of this item, resting, in its slot.
    void InstantiateItem();

private:
    // Back under its shelf, on its way home; the store scrolls again.
    void LetGo();
    void Arrived();

    // Not copied: a copy starts with these empty.
    bool insideBasket = false;        // overlapping a collider tagged "Basket"
    bool placedInsideBasket = false;  // accepted into the basket
    Ref<SceneObject> firstParrent;    // the shelf slot
    std::string currentName;          // the article's name, given to the copy
};

}  // namespace md
