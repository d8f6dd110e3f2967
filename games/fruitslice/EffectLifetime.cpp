// SPDX-License-Identifier: MIT
#include "games/fruitslice/EffectLifetime.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"

namespace md {

// Looks the particle systems up anew at each update and destroys the object when none is alive; an
// object without any goes at its first update.
void EffectLifetime::Update() {
    const auto systems = gameObject().GetComponentsInChildren<ParticleSystem>();
    if (std::none_of(systems.begin(), systems.end(), [](const ParticleSystem* ps) { return ps->IsAlive(); }))
        Destroy(gameObject());
}

}  // namespace md
