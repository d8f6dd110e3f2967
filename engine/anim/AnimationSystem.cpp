// SPDX-License-Identifier: MIT
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimatedComponent.h"
#include "engine/core/Time.h"

namespace md {

// Keeps one list of joined components and moves each on once a frame by its own clock, pairing a
// weak reference with every raw pointer so that a destroyed component is dropped before its
// pointer is used.
AnimationSystem& AnimationSystem::Get() {
    static AnimationSystem system;
    return system;
}

void AnimationSystem::Join(AnimatedComponent& c) {
    // Leaving first keeps a second Join from listing the component twice, which would advance it
    // twice a frame.
    Leave(c);
    members_.push_back(Member{c.weak_from_this(), &c});
}

void AnimationSystem::Leave(AnimatedComponent& c) {
    members_.erase(std::remove_if(members_.begin(), members_.end(), [&](const Member& m) { return m.component == &c; }),
                   members_.end());
}

void AnimationSystem::Animate() {
    std::erase_if(members_, [](const Member& m) { return m.keep.expired(); });
    // An event may switch other animated objects on or off while we go: walk a copy.
    std::vector<Member> members = members_;
    for (const Member& m : members) {
        // The lock keeps the component alive through its own Advance, even if an event drops the
        // last other reference.
        auto keep = m.keep.lock();
        if (!keep || !m.component->isActiveAndEnabled()) continue;
        float seconds = m.component->updateMode() == AnimUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        Engine::SafeCall(m.component, "Animate", [&] { m.component->Advance(seconds); });
    }
}

void InstallAnimation() { Engine::AddSystem(&AnimationSystem::Get()); }

}  // namespace md
