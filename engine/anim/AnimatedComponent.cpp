// SPDX-License-Identifier: MIT
#include "engine/anim/AnimatedComponent.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace md {
namespace {

// A routine-building operation starts its routine on the receiver, as a button's call would hope.
void CallOperation(Component& c, const std::string& operation, std::span<const Value> args) {
    // CallEvent checks for the operation only when the event names no type, so for a typed event
    // this lookup can find nothing, and then nothing is called.
    const OpInfo* op = c.typeInfo() ? c.typeInfo()->FindOp(operation) : nullptr;
    if (!op) return;
    if (std::optional<Routine> routine = op->call(c, args)) c.StartRoutine(std::move(*routine));
}

}  // namespace

void AnimatedComponent::OnEnable() { AnimationSystem::Get().Join(*this); }
void AnimatedComponent::OnDisable() { AnimationSystem::Get().Leave(*this); }

// Each track is sampled at the same time. One without a target is skipped and the rest still
// apply.
void AnimatedComponent::ApplyPose(const Clip& clip, float seconds) {
    for (const AnimTrack& track : clip.tracks)
        if (SceneObject* target = TrackTarget(clip, track.path))
            AnimProperties::Apply(*track.property, *target, track.Sample(seconds));
}

// An empty path means this object itself. Other results are cached by path, shared between clips;
// when the cached reference no longer yields an object, the path is searched again, so a
// replacement child is picked up.
SceneObject* AnimatedComponent::TrackTarget(const Clip& clip, const std::string& path) {
    if (path.empty()) return &gameObject();
    Ref<SceneObject>& cached = targets_[path];
    if (SceneObject* o = cached.get()) return o;
    Transform* t = transform().Find(path);
    if (!t) {
        // insert succeeds only the first time, so a path that stays missing warns once instead of
        // at each pose, while the search itself is repeated.
        if (reportedMissing_.insert(path).second)
            Log::Warning("clip \"" + clip.name + "\" on \"" + gameObject().path() + "\": there is no object \"" + path +
                         "\" below it; that track does nothing");
        return nullptr;
    }
    cached = Ref<SceneObject>(&t->gameObject());
    return &t->gameObject();
}

// An event with a type goes to the first live component of that type; one without goes to each
// live component that has the operation.
void AnimatedComponent::CallEvent(const Clip& clip, const ClipEvent& event) {
    // Receivers are gathered before any is called, because an operation may add or remove
    // components and upset a loop over them. The shared pointers keep them alive until the calls
    // are done.
    std::vector<std::shared_ptr<Component>> receivers;
    for (auto& c : gameObject().components()) {
        if (c->destroyed() || !c->typeInfo()) continue;
        bool wanted = event.type.empty() ? c->typeInfo()->FindOp(event.operation) != nullptr : c->typeName() == event.type;
        if (wanted) receivers.push_back(c);
        if (wanted && !event.type.empty()) break;
    }
    if (receivers.empty()) {
        Log::Error("animation event " + event.Describe() + " of clip \"" + clip.name + "\": \"" + gameObject().path() +
                   "\" has no component to receive it");
        return;
    }
    for (auto& c : receivers)
        Engine::SafeCall(c.get(), event.operation, [&] { CallOperation(*c, event.operation, event.args); });
}

// `out` is assigned only after the name is recognised, so a fault leaves the earlier value in
// place.
void Codec<std::optional<AnimUpdateMode>>::Read(const nlohmann::json& j, std::optional<AnimUpdateMode>& out,
                                                 const LoadContext& ctx) {
    auto mode = j.is_string() ? UpdateModeFromName(j.get<std::string>()) : std::nullopt;
    if (!mode) ctx.Fail("\"normal\" or \"unscaledTime\"");
    out = mode;
}

}  // namespace md
