// SPDX-License-Identifier: MIT
#pragma once
// Play without dragging, for a child who taps: a press that is no drag lifts the picture (it
// floats where it is, as when held) and a soft halo shows each place it can go; a tap on a place
// carries it there along the drag's own motion and then lets go as the finger would, so the game
// judges the drop with the same code as a drag. A tap anywhere else, or on the lifted picture
// again, lets go of it where it floats, and it goes home. A place where the picture stays held
// (a cleaning tool on its mess) keeps it there for as long as the game says it rests on it.
//
// A drag game's picture takes part by implementing TapPlaceable beside its DragSettings, and its
// release starts with:
//   void OnPointerUp(const PointerEvent& e) override { if (TapToPlace::HoldRelease(*this, e)) return; ... }

#include <map>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace md {

struct DragSettings;

// What a tappable picture tells the carrier: where it can go now (objects with a 2D collider),
// and whether it stays held on a place it was carried to.
struct TapPlaceable {
    virtual ~TapPlaceable() = default;
    virtual std::vector<SceneObject*> TapPlaces() const = 0;
    virtual bool RestsOn(const SceneObject& /*place*/) const { return false; }
};

namespace TapToPlace {

// Screen pixels (at the reference height) within which a press counts as a tap, not a drag.
inline constexpr float kTapTravel = 10;

// At the start of a release: true when the release only lifted the picture (or is the carrier's
// own), so that the caller must not let go. Every release handler of the picture asks, and gets
// the same answer within one release.
bool HoldRelease(Component& caller, const PointerEvent& e);
// The screen point the held `picture` follows: the finger's, or the one a tap lifted or sends it to.
Vec2 GuidePoint(const SceneObject& picture);
// The picture lifted by a tap and not yet let go, or nullptr.
SceneObject* Lifted();

}  // namespace TapToPlace

// The scene's carrier of the lifted picture, made on the canvas when a picture is first lifted:
// it shows the halos, takes the next tap and carries the picture to the place tapped.
class TapCarrier : public Component {
public:
    // Canvas units the picture may still be off a place's middle when it counts as arrived.
    static constexpr float kArrivedDistance = 6;
    // Seconds an arrived picture waits for the game to see it over the place before letting go.
    static constexpr float kSettleSeconds = 0.1f;
    // Seconds a carried picture is given to arrive; a game that took it over on the way (a bottle
    // that pours) is let go then, as a finger lifting would.
    static constexpr float kCarrySeconds = 1.5f;
    // The halo: how much larger than the place, its colour, and how it breathes.
    static constexpr float kHaloGrowth = 1.45f;
    static constexpr Color kHaloColour{1.0f, 0.88f, 0.3f, 1};
    static constexpr float kHaloLeast = 0.6f, kHaloMost = 1.0f, kHaloBreathSeconds = 1.4f, kHaloSwell = 0.06f;

    static void Describe(TypeInfo<TapCarrier>&) {}
    void Update() override;
    void OnDestroy() override;
    // "lifted", "place", "state".
    void DumpState(nlohmann::json& out) const override;

    // Lifts `picture` at the screen point `at`.
    void Lift(SceneObject& picture, Vec2 at);
    // Lets go of the lifted picture as a finger lifting would, and forgets it.
    void LetGo();
    void Forget();

    enum class State { None, Lifted, Carrying, Arrived, Resting };
    State state() const { return state_; }
    SceneObject* lifted() const { return lifted_.get(); }
    Vec2 guide() const { return guide_; }
    int64_t liftFrame() const { return liftFrame_; }
    bool delivering() const { return delivering_; }

private:
    void TakeTap(Vec2 at);
    void Carry(SceneObject& place);
    void FollowCarry();
    void ShowHalos();
    void ClearHalos();
    static SceneObject& MakeHalo(Transform& layer);
    DragSettings* Drag() const;
    TapPlaceable* Placeable() const;

    State state_ = State::None;
    Ref<SceneObject> lifted_;
    Ref<SceneObject> place_;
    Vec2 guide_;
    int64_t liftFrame_ = -1;
    float stateSeconds_ = 0;
    float breath_ = 0;
    bool delivering_ = false;
    Ref<SceneObject> haloLayer_;
    std::map<const SceneObject*, Ref<SceneObject>> halos_;
};

void RegisterTapToPlace();

}  // namespace md
