// SPDX-License-Identifier: MIT
#pragma once
// What animators and clip players share: the clock they follow, the objects their tracks move,
// and how their events reach the components of their object.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/anim/AnimController.h"
#include "engine/anim/Clip.h"
#include "engine/core/Registry.h"

namespace md {

class AnimatedComponent : public Component {
public:
    // The clock it follows: scaled time (stands still while the game is paused) or real time.
    AnimUpdateMode updateMode() const { return updateMode_.value_or(DefaultUpdateMode()); }
    void SetUpdateMode(AnimUpdateMode mode) { updateMode_ = mode; }

    // Moves on by `seconds` of its clock; the animation system calls it once a frame.
    virtual void Advance(float seconds) = 0;

    // While active and enabled it takes part in the animation system.
    void OnEnable() override;
    void OnDisable() override;

protected:
    template <class T>
    static void DescribeShared(TypeInfo<T>& t) {
        t.field("updateMode", &AnimatedComponent::updateMode_);
    }
    // The clock when the scene does not choose one.
    virtual AnimUpdateMode DefaultUpdateMode() const { return AnimUpdateMode::Normal; }

    // Sets every track of `clip`, sampled at `seconds`, on this object and the objects below it.
    void ApplyPose(const Clip& clip, float seconds);
    // Calls the event's operation on the components of this object. A receiver's error is logged
    // and the game goes on.
    void CallEvent(const Clip& clip, const ClipEvent& event);

private:
    SceneObject* TrackTarget(const Clip& clip, const std::string& path);

    std::optional<AnimUpdateMode> updateMode_;
    std::unordered_map<std::string, Ref<SceneObject>> targets_;
    std::set<std::string> reportedMissing_;
};

// "normal" or "unscaledTime".
template <>
struct Codec<std::optional<AnimUpdateMode>> {
    static void Read(const nlohmann::json& j, std::optional<AnimUpdateMode>& out, const LoadContext& ctx);
    static void Copy(const std::optional<AnimUpdateMode>& f, std::optional<AnimUpdateMode>& t, const CopyMap&) { t = f; }
};

}  // namespace md
