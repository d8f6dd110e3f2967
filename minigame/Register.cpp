// SPDX-License-Identifier: MIT
#include "minigame/Register.h"

#include "engine/core/Registry.h"
#include "minigame/GestureDemo.h"
#include "minigame/MiniGameButtons.h"
#include "minigame/MiniGameManager.h"
#include "minigame/OverlayOrder.h"

namespace md {

// Enters four component classes in the shared Registry, each under a string equal to its class
// name; renaming a class leaves its string as it is.
void RegisterMiniGameComponents() {
    auto& r = Registry::Get();
    r.Register<MiniGameManager>("MiniGameManager");
    r.Register<MiniGameButtons>("MiniGameButtons");
    r.Register<OverlayOrder>("OverlayOrder");
    r.Register<GestureDemo>("GestureDemo");
}

}  // namespace md
