// SPDX-License-Identifier: MIT
#pragma once
// A potion of the mixing stage: on a bottle (potion true) the child drags it with its
// ItemDragFoodMaker; touching the mixer's bottom it glides to the pouring spot, tips over and
// pours, and the manager judges the potion. On a mission slot (potion false) it only records which
// potion the slot asks for and whether it has been poured.
//
// A bottle has a box collider that is its trigger, on only while the bottle is held, and an
// animator with the states "PotionPour" and "PotionIdle".

#include "engine/core/Events.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "games/everyday/drag/TapToPlace.h"

namespace md {

class ItemDragFoodMaker;

class PotionScript : public Component, public TapPlaceable, public PointerDownHandler, public PointerUpHandler {
public:
    int potionIndex = 0;            // potion number 0 to 7: set in the scene on bottles, by code on slots
    bool potion = false;            // a bottle, not a slot
    bool potionUsed = false;        // on a slot: its potion has been poured
    Vec3 startPosition;             // world position when created
    bool holdingThisPotion = false; // the bottle is held
    float startSpeed = 0;           // the bottle's own drag speed
    bool pouring = false;           // from the mixer contact until the pour is judged

    static void Describe(TypeInfo<PotionScript>& t);
    void Awake() override;
    void OnEnable() override;
    // The press and release of the bottle's picture, the same touch its drag component follows.
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    // A tap carries a bottle to the mixer while no pour is under way.
    std::vector<SceneObject*> TapPlaces() const override;
    // "potionIndex", "potion", "potionUsed", "holdingThisPotion", "pouring", "startPosition".
    void DumpState(nlohmann::json& out) const override;

    void GoToPouringPositionAndPour();
    // Glides the bottle back to where it was created.
    void ReturnToStartPosition();

private:
    Routine PouringRoutine();
    Routine ReturnRoutine();
    void LetGo();
    void TriggerOn(bool on);
    ItemDragFoodMaker& Drag() const;
};

}  // namespace md
