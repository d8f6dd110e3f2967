// SPDX-License-Identifier: MIT
#pragma once
// A shop item: a picture on a shelf slot of the store that the child drags out and drops on the
// basket. An article the shopping list still needs flies to a spot in the basket and stays there,
// and a fresh copy takes its place on the shelf; every other drop sends it back to its slot.
// While it rests in its slot the item is transparent over the slot's own picture.

#include <string>

#include "engine/core/Events.h"
#include "engine/core/Registry.h"
#include "games/everyday/drag/DragSettings.h"
#include "games/everyday/drag/TapToPlace.h"

namespace md {

// Its drag settings are copied with the item; startPosition is its slot, or its spot in the basket.
class ItemDragShopping : public Component,
                         public DragSettings,
                         public TapPlaceable,
                         public PointerDownHandler,
                         public PointerUpHandler {
public:
    static void Describe(TypeInfo<ItemDragShopping>& t);
    void Start() override;
    void Update() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    // A tap carries it to the basket.
    std::vector<SceneObject*> TapPlaces() const override;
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
