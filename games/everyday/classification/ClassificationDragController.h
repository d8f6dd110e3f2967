// SPDX-License-Identifier: MIT
#pragma once
// An item of the classification game: a picture the child drags onto the target area of its own
// category (the item's tag). A correct drop puts it into the target the way the mode says (in
// modes 0 and 2 it shrinks away there, in mode 1 it stays and fills the target); any other drop
// sends it back to where it rested, with the fail sound when it has touched an area of another
// category since it last left one of its own. The item shows the picture of the mode in play.

#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Registry.h"
#include "engine/render/SpriteCodec.h"
#include "games/everyday/drag/DragSettings.h"
#include "games/everyday/drag/TapToPlace.h"

namespace md {

class ClassificationDragController : public Component,
                                     public DragSettings,
                                     public TapPlaceable,
                                     public PointerDownHandler,
                                     public PointerUpHandler {
public:
    std::vector<SpriteRef> sprites;        // the item's picture in each mode
    bool rightSpot = false;                // overlapping a target area of its own tag
    bool wrongSpot = false;                // touched an area of another tag since it left one of its own
    Ref<SceneObject> target;               // the target area of its own tag it overlaps

    static void Describe(TypeInfo<ClassificationDragController>& t);
    void Start() override;
    void Update() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    // A tap carries it to any sorting place of the game in play: the drop there is judged as a drag's.
    std::vector<SceneObject*> TapPlaces() const override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    // Going to the background and coming back both send a held item home, unjudged.
    void OnApplicationPause(bool paused) override;
    // The fields the game sets: "isHoldingItem", "startPosition", "returningToStartPosition",
    // "rightSpot", "wrongSpot", "target" (a path or null).
    void DumpState(nlohmann::json& out) const override;

    // Shrinks the placed item away, then destroys it.
    Routine ScaleDownAnimation();

private:
    static void Forget(std::vector<Ref<SceneObject>>& areas, const SceneObject& area);
    // Puts the item into `area` as the mode in play says.
    void PlaceInto(SceneObject& area);

    // Every area of its own tag the item overlaps, in the order entered: passing through one on
    // the way into another must not lose the one it is over.
    std::vector<Ref<SceneObject>> ownAreas;
    // Areas of other tags it overlaps: leaving its own area while still over another's is no
    // way out of the fail sound.
    std::vector<Ref<SceneObject>> otherAreas;
};

}  // namespace md
