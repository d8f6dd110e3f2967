// SPDX-License-Identifier: MIT
#pragma once
// What a drop looks like to a child who cannot read: a refused drop shakes the picture gently where
// it was let go (with the fail sound) before it flies home; an accepted one sends a small burst of
// sparkles out of the place it landed. Every drag game shows the same two reactions.

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace md {

class SceneObject;

// The shake of a refused picture, a side-to-side swing that dies away around where it was let go.
class DropShake : public Component {
public:
    static constexpr float kSeconds = 0.45f;
    static constexpr float kWidth = 14;   // widest swing, in the parent's units
    static constexpr float kSwings = 4;   // full swings over the whole shake

    static void Describe(TypeInfo<DropShake>&) {}
    // Plays the fail sound and starts (or starts over) the shake of `picture`; `then` runs when
    // the shake is over (a game that lifted the picture over everything sends it home there).
    static void Start(SceneObject& picture, std::function<void()> then = {});
    // Whether `picture` is shaking: its way home waits until the shake is over.
    static bool IsShaking(const SceneObject& picture);
    // A finger took the picture again: the shake stops where it is and `then` never runs.
    static void Stop(SceneObject& picture);

    void Update() override;
    // "shaking".
    void DumpState(nlohmann::json& out) const override;

private:
    float left_ = 0;
    bool centred_ = false;  // the centre is taken on the first frame, once the drop has re-parented it
    Vec3 centre_;
    std::function<void()> then_;
};

// A burst of sparkles that fly out of a point and fade, then remove themselves.
class DropBurst : public Component {
public:
    static constexpr float kSeconds = 0.55f;
    static constexpr int kSparkles = 8;
    static constexpr float kReach = 110;      // how far the sparkles fly, in the parent's units
    static constexpr float kSparkleSize = 44;

    static void Describe(TypeInfo<DropBurst>&) {}
    // A burst over `picture`, drawn above it in its parent.
    static void At(SceneObject& picture);

    void Update() override;

private:
    void Place(float progress);
    float age_ = 0;
};

void RegisterDropFeedback();

}  // namespace md
