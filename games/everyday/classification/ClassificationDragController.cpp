// SPDX-License-Identifier: MIT
#include "games/everyday/classification/ClassificationDragController.h"

#include <nlohmann/json.hpp>

#include "engine/core/DumpValues.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Image.h"
#include "games/everyday/classification/ClassificationSceneManager.h"
#include "games/everyday/drag/DropFeedback.h"
#include "shell/SoundManager.h"

namespace md {

namespace {

// Mode 2 drops the item in from this far above the target's origin.
constexpr float kDropInHeight = 60;
// The shrinking takes this much off the scale per step, one step every kShrinkStep seconds.
constexpr float kShrinkBy = 0.1f;
// From scale 1 the shrinking takes nine or ten steps, depending on rounding, so it lasts roughly
// 0.2 seconds.
constexpr float kShrinkStep = 0.02f;

// Another item's circle is no place to go: only target areas count.
bool IsItem(const Collider2D& other) { return other.gameObject().GetComponent<ClassificationDragController>(); }

}  // namespace

void ClassificationDragController::Describe(TypeInfo<ClassificationDragController>& t) {
    t.fields<DragSettings>()
        .field("sprites", &ClassificationDragController::sprites)
        .field("rightSpot", &ClassificationDragController::rightSpot)
        .field("wrongSpot", &ClassificationDragController::wrongSpot)
        .field("target", &ClassificationDragController::target)
        .op("ScaleDownAnimation", &ClassificationDragController::ScaleDownAnimation);
}

void ClassificationDragController::Start() {
    Settle(transform());
    // The mode is static and shared by all items, so it must be chosen before Start runs. With
    // three sprites, modes 0 to 2 pass, while -1 or 3 throws instead of reading outside the
    // vector.
    const int mode = ClassificationSceneManager::modeRand;
    if (mode < 0 || mode >= static_cast<int>(sprites.size()))
        throw SceneError("the item \"" + gameObject().path() + "\" has no picture for mode " + std::to_string(mode));
    gameObject().Require<Image>().sprite = sprites[mode];
}

void ClassificationDragController::OnPointerDown(const PointerEvent&) {
    PickUp(transform());
    // Still in its set, but drawn over the other items while it is carried.
    transform().SetAsLastSibling();
    SoundManager::Instance().Play_ItemPick();
}

// When HoldRelease returns true, this release is not judged either, and the item is not sent home
// here.
void ClassificationDragController::OnPointerUp(const PointerEvent& e) {
    // A press that the app's pause already ended is no drop.
    if (!isHoldingItem || TapToPlace::HoldRelease(*this, e)) return;
    SendHome(transform());
    // The right area wins: an item over both its own area and another's counts as correct. The
    // extra test of `target` covers an area that no longer exists, which rightSpot alone would not
    // show.
    if (rightSpot && target) {
        SoundManager::Instance().Play_ItemDrop();
        Log::Info("Item je na pravom mestu!");
        PlaceInto(*target);
        DropBurst::At(gameObject());
        // Called after PlaceInto, so the item already sits under its target when the game's end is
        // checked.
        ClassificationSceneManager::IsGameOver();
        // Being disabled also marks the item as placed: OnApplicationPause tests enabled() and
        // then leaves it where it is.
        SetEnabled(false);
    } else if (wrongSpot) {
        DropShake::Start(gameObject());
    }
}

std::vector<SceneObject*> ClassificationDragController::TapPlaces() const {
    std::vector<SceneObject*> places;
    const auto* manager = Find::ComponentOfType<ClassificationSceneManager>(false);
    // Without a manager in the scene there is nowhere to tap to, and the list stays empty.
    if (!manager) return places;
    for (const Ref<SceneObject>& set : manager->targetSets) {
        if (!set || !set->activeInHierarchy()) continue;
        for (const auto& area : set->transform().children()) {
            const auto* box = area->GetComponent<BoxCollider2D>();
            // The test for an enabled box leaves out targets already filled in mode 1, since
            // PlaceInto switches their collider off.
            if (!area->destroyed() && area->activeInHierarchy() && box && box->enabled()) places.push_back(area.get());
        }
    }
    return places;
}

void ClassificationDragController::PlaceInto(SceneObject& area) {
    // The new parent must be set first, because the positions below are local to the target area.
    transform().SetParent(&area.transform(), true);
    switch (ClassificationSceneManager::modeRand) {
        case 0: {
            // The middle of the collider may lie away from the area's origin: an offset of (0,
            // -20) puts the item at (0, -20, 0).
            const Vec2 centre = area.Require<BoxCollider2D>().offset();
            transform().SetLocalPosition({centre.x, centre.y, 0});
            StartRoutine(ScaleDownAnimation());
            break;
        }
        case 1:
            transform().SetLocalPosition({0, 0, 0});
            // The target is full: it takes no other item.
            area.Require<BoxCollider2D>().SetEnabled(false);
            // The placed item's own circle goes too, so it stops taking part in overlaps while it
            // stays on show.
            gameObject().Require<CircleCollider2D>().SetEnabled(false);
            break;
        // Takes mode 2 and any later mode that has a sprite but no case of its own.
        default:
            transform().SetLocalPosition({0, kDropInHeight, 0});
            StartRoutine(ScaleDownAnimation());
            break;
    }
}

Routine ClassificationDragController::ScaleDownAnimation() {
    // Only x is tested, and a step is taken only while x is above kShrinkBy, so x never drops
    // below zero. A scale of 0.35 goes to 0.25, 0.15 and 0.05, then the loop ends and the item is
    // destroyed.
    while (transform().localScale().x > kShrinkBy) {
        const Vec3 s = transform().localScale();
        transform().SetLocalScale({s.x - kShrinkBy, s.y - kShrinkBy, s.z});
        co_await WaitForSeconds(kShrinkStep);
    }
    Destroy(gameObject());
}

void ClassificationDragController::Update() { MotionFrame(transform()); }

void ClassificationDragController::OnTriggerEnter2D(Collider2D& other) {
    if (IsItem(other)) return;
    if (other.gameObject().CompareTag(gameObject().tag())) {
        Log::Info("Entered right area");
        // The area entered last becomes the target. After entering A and then B the target is B;
        // leaving B falls back to A, while leaving A keeps B.
        target = Ref<SceneObject>(&other.gameObject());
        ownAreas.push_back(target);
        rightSpot = true;
    } else {
        otherAreas.emplace_back(&other.gameObject());
        wrongSpot = true;
    }
}

void ClassificationDragController::OnTriggerExit2D(Collider2D& other) {
    if (IsItem(other)) return;
    if (!other.gameObject().CompareTag(gameObject().tag())) {
        // wrongSpot is deliberately not recomputed here. An item that brushed another category's
        // area and is then dropped on empty ground still shakes.
        Forget(otherAreas, other.gameObject());
        return;
    }
    Log::Info("Exited right area");
    Forget(ownAreas, other.gameObject());
    rightSpot = !ownAreas.empty();
    target = rightSpot ? ownAreas.back() : Ref<SceneObject>();
    // Leaving an own area is what clears the memory of wrong areas, unless the item still overlaps
    // one of them.
    wrongSpot = !otherAreas.empty();
}

void ClassificationDragController::Forget(std::vector<Ref<SceneObject>>& areas, const SceneObject& area) {
    // References whose object is gone are dropped along with the area being left, so a destroyed
    // area cannot keep rightSpot true or become the target again.
    std::erase_if(areas, [&](const Ref<SceneObject>& a) { return !a || a.get() == &area; });
}

void ClassificationDragController::OnApplicationPause(bool) {
    // A placed item is no longer the child's to carry: it keeps shrinking or standing in its place.
    if (enabled()) SendHome(transform());
}

void ClassificationDragController::DumpState(nlohmann::json& out) const {
    DumpMotion(out);
    out["rightSpot"] = rightSpot;
    out["wrongSpot"] = wrongSpot;
    // Written as a path, or null when the item is over no area of its own.
    out["target"] = PathOrNull(target);
}

}  // namespace md
