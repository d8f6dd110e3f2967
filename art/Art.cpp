// SPDX-License-Identifier: MIT
#include "art/Art.h"

#include "art/ArtParts.h"

namespace md {

// Registers colours, emoji, props and sounds in turn; the static flag stops a repeat.
void RegisterGameArt() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPalette();
    RegisterEmojiNames();
    RegisterProps();
    RegisterSounds();
}

}  // namespace md
