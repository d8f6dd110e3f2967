// SPDX-License-Identifier: MIT
#include "games/fruitslice/SparkleScript.h"

#include "engine/core/Time.h"

namespace md {

namespace {
// Below this time scale the engine's own animation of the effect is too slow to see.
constexpr float kPausedTimeScale = 0.1f;
}  // namespace

void SparkleScript::Start() { ps = Ref<ParticleSystem>(&gameObject().Require<ParticleSystem>()); }

void SparkleScript::Update() {
    if (Time::timeScale() < kPausedTimeScale) ps->Simulate(Time::unscaledDeltaTime(), true, false);
}

}  // namespace md
