// SPDX-License-Identifier: MIT
#pragma once
// Keeps a particle effect moving while the game is paused (time scale near 0), at real-time speed.

#include "engine/core/Registry.h"
#include "engine/render/ParticleSystem.h"

namespace md {

class SparkleScript : public Component {
public:
    static void Describe(TypeInfo<SparkleScript>&) {}
    void Start() override;
    void Update() override;

private:
    Ref<ParticleSystem> ps;
};

}  // namespace md
