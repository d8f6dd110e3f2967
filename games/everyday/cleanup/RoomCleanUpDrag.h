// SPDX-License-Identifier: MIT
#pragma once
// A cleaning tool or a piece of trash in the room clean-up game; the object's tag decides which.
//
// A tool carries the tag of its kind of dirt ("Dust", "WallDamage", "WallFilth", "FloorWater").
// Held on a dirty spot of the same tag, it takes `fadeRate` of opacity off the spot's picture
// every frame while the rubbing sound plays; a spot that reaches 0 is clean: its child 0 (the
// clean mark) shows and its box collider stops being a trigger. When every spot of a kind is
// clean, that kind's button under "Canvas/ButtonsHolder" shows its children 1 and 2 and the tool
// is let go and locked.
//
// A piece of trash is named "Trash" and tagged "Basket", like the bin's collider. It shows one of
// its `sprites`, lies a little off its placed position, and vanishes when dropped on the bin.
//
// Every clean spot and every binned piece counts as one finished target, shared by the whole scene;
// at `numOfTargets` the stopwatch stops, the stars are set and the win screen follows.

#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteCodec.h"
#include "games/everyday/drag/DragSettings.h"
#include "games/everyday/drag/TapToPlace.h"

namespace md {

class RoomCleanUpDrag : public Component,
                        public DragSettings,
                        public TapPlaceable,
                        public PointerDownHandler,
                        public PointerUpHandler {
public:
    // Set in the scene, beside the drag settings.
    float fadeRate = 0;              // opacity taken off a spot per frame of rubbing
    std::vector<SpriteRef> sprites;  // on trash: the pictures it may show

    // Shared by every tool and piece of trash of the scene; each resets them when it starts.
    static inline int numOfTargets = 11;  // targets that finish the game
    static inline int itemsFinished = 0;  // targets finished so far
    static inline int dustCounter = 2;    // "Dust" spots still dirty
    static inline int wallCounter = 2;    // "WallDamage" spots still dirty

    Ref<SceneObject> buttonsHolder;         // "Canvas/ButtonsHolder"
    bool rightSpot = false;                 // a tool on a dirty spot of its own kind
    bool tossToTrash = false;               // a piece of trash over the bin
    Ref<SceneObject> target;                // what this object is on: the spot or bin when there is one
    Ref<SceneObject> parent;                // the parent it had when it was last picked up

    static void Describe(TypeInfo<RoomCleanUpDrag>& t);
    void Start() override;
    void Update() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    // A tap carries a tool to a dirty spot of its kind, where it rests and cleans, or a piece of
    // trash to the bin.
    std::vector<SceneObject*> TapPlaces() const override;
    bool RestsOn(const SceneObject& place) const override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    // Going to the background or coming back lets go of a held object, as a release would.
    void OnApplicationPause(bool paused) override;
    // The fields the game sets: holding, returning, the counters, the spot or bin it is on.
    void DumpState(nlohmann::json& out) const override;

    // Every spot of this tool's kind is clean: the tool is let go and can no longer be picked up.
    void ItemGroupDone();
    // Logs the count and, at numOfTargets, ends the game.
    void CheckForGameOver();

private:
    // The release steps; a release without a hold does nothing.
    void Release();
    void GoHome();
    // One frame of rubbing the spot the tool is on, while time runs.
    void Rub();
    void SpotCleaned(SceneObject& spot);
    // Plays or stops the shared rubbing sound when this tool starts or stops rubbing.
    void SetRubbing(bool rubbing);
    void LeaveTarget();
    bool IsTrash() const;

    bool rubbingSoundOn_ = false;  // this tool started the rubbing sound and has not stopped it
};

}  // namespace md
