// SPDX-License-Identifier: MIT
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"

namespace md {

// Puts the animation layer's two component types into the registry by name; a static flag makes
// later calls return at once.
void RegisterAnimComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry::Get().Register<Animator>("Animator");
    Registry::Get().Register<ClipPlayer>("ClipPlayer");
}

}  // namespace md
