/*
 * Poses a hand and an optional carried picture from a looping clock. Update turns the elapsed time
 * into a phase from 0 to 1, and Pose works out positions and scales from that phase alone, so no
 * frame depends on the one before.
 */
#include "minigame/DemoHand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace md {
namespace {

// The parts of one showing, as shares of it.
constexpr float kPressEnd = 0.15f, kMoveEnd = 0.7f, kDropEnd = 0.85f;
constexpr float kPressedScale = 0.85f;
// The hand's picture (a pointing finger) sits so that its fingertip touches the stroke.
constexpr Vec2 kFingertipOffset{18, -46};

float Ease(float t) { return t * t * (3 - 2 * t); }
// How far phase has come from begin to end, held at 0 before and at 1 after: between 0.15 and 0.7,
// phase 0.425 gives 0.5.
float Share(float phase, float begin, float end) { return std::clamp((phase - begin) / (end - begin), 0.0f, 1.0f); }

void Place(const Ref<SceneObject>& o, Vec2 at, float scale) {
    if (!o) return;
    o->transform().SetAnchoredPosition(at);
    o->transform().SetLocalScale({scale, scale, 1});
}

}  // namespace

void DemoHand::Describe(TypeInfo<DemoHand>& t) {
    t.field("hand", &DemoHand::hand)
        .field("carried", &DemoHand::carried)
        .field("from", &DemoHand::from)
        .field("to", &DemoHand::to)
        .field("seconds", &DemoHand::seconds)
        .field("rub", &DemoHand::rub);
}

void DemoHand::OnEnable() {
    clock_ = 0;
    Pose(0);
}

void DemoHand::Update() {
    // The remainder and the division below need a length above 0; otherwise the pose from OnEnable
    // stays.
    if (seconds <= 0) return;
    clock_ = std::fmod(clock_ + Time::unscaledDeltaTime(), seconds);
    Pose(clock_ / seconds);
}

void DemoHand::Pose(float phase) {
    if (rub) {
        // The cosine term goes 0, 1, 0 over one phase: at `to` halfway, back at `from` at the end,
        // so the loop has no jump.
        const Vec2 at = Vec2::Lerp(from, to, 0.5f - 0.5f * std::cos(2 * kPi * phase));
        Place(hand, at + kFingertipOffset, kPressedScale);
        Place(carried, at, 1);
        return;
    }
    const Vec2 at = Vec2::Lerp(from, to, Ease(Share(phase, kPressEnd, kMoveEnd)));
    const float press = Share(phase, 0, kPressEnd), release = Share(phase, kMoveEnd, kDropEnd);
    const float handScale = phase < kMoveEnd ? 1 - (1 - kPressedScale) * press : kPressedScale + (1 - kPressedScale) * release;
    Place(hand, at + kFingertipOffset, handScale);
    Place(carried, at, 1 - release);
}

}  // namespace md
