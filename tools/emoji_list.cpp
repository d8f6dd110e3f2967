// SPDX-License-Identifier: MIT
// Prints every emoji picture the game registers, one codepoint a line as U+XXXX: the browser
// build carries only these glyphs of the colour emoji font (scripts/web).
#include <cstdio>

#include "app/App.h"
#include "engine/render/EmojiFont.h"

int main() {
    md::RegisterGameComponents();
    for (const md::EmojiPicture& picture : md::EmojiPictures())
        std::printf("U+%04X\n", static_cast<unsigned>(picture.value));
    return 0;
}
