// SPDX-License-Identifier: MIT
#include "games/everyday/foodmaker/PotionScript.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "games/everyday/drag/DropFeedback.h"
#include "games/everyday/foodmaker/ItemDragFoodMaker.h"
#include "games/everyday/foodmaker/MagicPotionManager.h"

namespace md {

namespace {

// The glide to the pouring spot: the share of the way per second, and how close counts as there.
constexpr float kGlideRate = 7;
constexpr float kGlideArrived = 0.05f;
constexpr float kGlideStep = 0.01f;
// The depth a bottle that glided in stands at while it pours.
constexpr float kPouringDepth = 10;
// The pour is judged this long after the bottle tips over.
constexpr float kPourTime = 0.32f;
// The way home of ReturnToStartPosition: steps, and how close counts as home.
constexpr float kReturnStep = 0.01f;
constexpr float kHomeDistance = 2;

// Throws when the scene has no manager, so callers need no null check. OnEnable and TapPlaces read
// the static reference themselves, because they accept a scene without one.
MagicPotionManager& Manager() {
    MagicPotionManager* m = MagicPotionManager::magicPotionManager.get();
    if (!m) throw SceneError("the potion bottles need the scene's MagicPotionManager");
    return *m;
}

float DistanceXY(Vec3 a, Vec3 b) { return Vec2::Distance(a.xy(), b.xy()); }

// Goes at most maxStep along the straight line and lands exactly on the goal when it is nearer
// than that. From (0,0,0) to (30,40,0) with maxStep 10 the length is 50, so a fifth of the way is
// taken, to (6,8,0). The zero test keeps the division off a zero length even if maxStep is
// negative.
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const Vec3 way = to - from;
    const float length = way.Length();
    if (length <= maxStep || length == 0) return to;
    return from + way * (maxStep / length);
}

}  // namespace

void PotionScript::Describe(TypeInfo<PotionScript>& t) {
    t.field("potionIndex", &PotionScript::potionIndex)
        .field("potion", &PotionScript::potion)
        .op("GoToPouringPositionAndPour", &PotionScript::GoToPouringPositionAndPour)
        .op("ReturnToStartPosition", &PotionScript::ReturnToStartPosition);
}

ItemDragFoodMaker& PotionScript::Drag() const { return gameObject().Require<ItemDragFoodMaker>(); }

void PotionScript::TriggerOn(bool on) { gameObject().Require<BoxCollider2D>().SetEnabled(on); }

void PotionScript::Awake() {
    startPosition = transform().position();
    // The drag component is optional here, unlike in Drag(), because mission slots carry this
    // class too; without one startSpeed stays 0.
    if (auto* drag = gameObject().GetComponent<ItemDragFoodMaker>()) startSpeed = drag->draggingSpeed;
    pouring = false;
}

void PotionScript::OnEnable() {
    MagicPotionManager* m = MagicPotionManager::magicPotionManager.get();
    if (m && m->firstTimeStarted) transform().SetPosition(startPosition);
}

void PotionScript::OnPointerDown(const PointerEvent&) {
    // A press during any bottle's pour is ignored, so the pouring bottle keeps its drag speed of
    // 0.
    if (!potion || Manager().pouringSequenceStarted) return;
    Drag().draggingSpeed = Manager().potionsDraggingSpeed;
    holdingThisPotion = true;
    TriggerOn(true);
}

void PotionScript::OnPointerUp(const PointerEvent& e) {
    // While the bottle pours, lifting the finger must not give it back its speed; PouringRoutine
    // calls LetGo itself when it is done.
    if (TapToPlace::HoldRelease(*this, e) || !potion || pouring) return;
    LetGo();
}

void PotionScript::LetGo() {
    holdingThisPotion = false;
    TriggerOn(false);
    ItemDragFoodMaker& drag = Drag();
    drag.isHoldingItem = false;
    drag.draggingSpeed = startSpeed;
}

void PotionScript::OnTriggerEnter2D(Collider2D& other) {
    if (!potion || other.gameObject().name() != MagicPotionManager::kMixerBottomName) return;
    if (Manager().pouringSequenceStarted) return;
    // Set before the routine starts, so that a release during the glide is already ignored by
    // OnPointerUp.
    pouring = true;
    Drag().draggingSpeed = 0;  // the finger no longer moves the bottle
    TriggerOn(false);
    GoToPouringPositionAndPour();
}

// An empty list means a tap has nowhere to carry this potion: it is a slot, a pour is under way,
// or the mixer's bottom is absent or has its collider switched off.
std::vector<SceneObject*> PotionScript::TapPlaces() const {
    const MagicPotionManager* m = MagicPotionManager::magicPotionManager.get();
    if (!potion || !m || m->pouringSequenceStarted) return {};
    SceneObject* mixer = Find::Object(MagicPotionManager::kMixerBottomPath);
    const auto* bottom = mixer ? mixer->GetComponent<BoxCollider2D>() : nullptr;
    if (!bottom || !bottom->enabled()) return {};
    return {mixer};
}

void PotionScript::GoToPouringPositionAndPour() { StartRoutine(PouringRoutine()); }

Routine PotionScript::PouringRoutine() {
    // Only raised here, never lowered: after a wrong potion it has to stay up until the new
    // mission is in place, which is later than the judging below.
    Manager().pouringSequenceStarted = true;
    // Repeated from OnTriggerEnter2D because the pour can also be started directly as an
    // operation.
    Drag().draggingSpeed = 0;
    for (;;) {
        // Read again on each pass, so the glide follows the spot if it moves.
        const Vec3 spot = Manager().potionPouringPosition->transform().position();
        const Vec3 here = transform().position();
        if (DistanceXY(here, spot) < kGlideArrived) break;
        // Each pass covers a share of the remaining way, so the bottle slows as it nears. With a
        // deltaTime of 1/60 that share is 7/60, about 0.12, and a gap of 5 units falls below 0.05
        // after some 38 passes. The depth is kept until arrival.
        transform().SetPosition(Vec3::Lerp(here, {spot.x, spot.y, here.z}, kGlideRate * Time::deltaTime()));
        co_await WaitForSeconds(kGlideStep);
        // Snapping onto the spot makes the next distance 0, which ends the loop. A bottle that
        // starts out at the spot never gets here and keeps its own depth.
        if (DistanceXY(transform().position(), spot) <= kGlideArrived)
            transform().SetPosition({spot.x, spot.y, kPouringDepth});
    }
    Animator& animator = gameObject().Require<Animator>();
    animator.Play("PotionPour");
    co_await WaitForSeconds(kPourTime);
    // Asked before the judging, which ticks the potion off or replaces the recipe; afterwards the
    // answer would be about a changed mission.
    const bool wanted = Manager().Wants(potionIndex);
    Manager().CheckIfPotionIsMission(potionIndex);
    gameObject().Require<Animator>().Play("PotionIdle");
    if (!wanted) {
        // Not in the recipe: the bottle shakes its head, as every refused drop does, then goes home.
        DropShake::Start(gameObject());
        // The bottle stays marked as pouring, with no drag speed, until the shake is over.
        co_await WaitUntil([this] { return !DropShake::IsShaking(gameObject()); });
    }
    Drag().draggingSpeed = startSpeed;
    pouring = false;
    LetGo();
}

void PotionScript::ReturnToStartPosition() { StartRoutine(ReturnRoutine()); }

Routine PotionScript::ReturnRoutine() {
    // A bottle already within kHomeDistance of its start is not moved at all.
    while (Vec3::Distance(transform().position(), startPosition) >= kHomeDistance) {
        const Camera* camera = Camera::main();
        if (!camera) throw SceneError("a returning bottle needs a main camera");
        const Vec3 goal = camera->ScreenToWorldPoint(startPosition);
        // Scaled by pixel density: a returning speed of 5 gives steps of 10 on a screen with twice
        // the default dpi.
        const float step = Manager().potionsReturningSpeed * Screen::dpi() / Screen::kDefaultDpi;
        transform().SetPosition(MoveTowards(transform().position(), goal, step));
        co_await WaitForSeconds(kReturnStep);
        if (Vec3::Distance(transform().localPosition(), startPosition) < kHomeDistance) transform().SetPosition(startPosition);
    }
}

void PotionScript::DumpState(nlohmann::json& out) const {
    out["potionIndex"] = potionIndex;
    out["potion"] = potion;
    out["potionUsed"] = potionUsed;
    out["holdingThisPotion"] = holdingThisPotion;
    out["pouring"] = pouring;
    out["startPosition"] = {startPosition.x, startPosition.y, startPosition.z};
    out["startSpeed"] = startSpeed;
}

}  // namespace md
