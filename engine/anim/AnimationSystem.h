// SPDX-License-Identifier: MIT
#pragma once
// Advances every active animator and clip player once a frame, after the routines and before
// drawing: each by its own clock, applying the poses and firing the events.

#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace md {

class AnimatedComponent;

class AnimationSystem : public EngineSystem {
public:
    static AnimationSystem& Get();
    void Animate() override;

    void Join(AnimatedComponent& c);
    void Leave(AnimatedComponent& c);

private:
    struct Member {
        std::weak_ptr<Component> keep;
        AnimatedComponent* component;
    };
    std::vector<Member> members_;  // in the order they became active
};

}  // namespace md
