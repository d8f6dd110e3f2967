// SPDX-License-Identifier: MIT
#include "util/Register.h"

#include "util/FPS_Counter.h"
#include "util/ParticleScaler.h"

namespace md {

// Binds each component type to the name string it is registered under in Registry.
void RegisterUtilComponents() {
    auto& r = Registry::Get();
    r.Register<FPS_Counter>("FPS_Counter");
    r.Register<ParticleScaler>("ParticleScaler");
}

}  // namespace md
