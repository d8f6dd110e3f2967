// SPDX-License-Identifier: MIT
#pragma once
// Every picture by name: the registered emoji pictures and the drawn ones (the engine's shapes,
// "panel", "button", ..., and those the game registers). Each picture is painted into an atlas
// page the first time its sprite is drawn or measured, from software surfaces only, so it works
// without a window; names are lower-case snake names.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace md {

class SpriteLibrary {
public:
    // The picture of that name (the same sprite every time), or nullptr if there is none. Nothing
    // is painted yet: the sprite paints itself when its frame is first asked for, into a texture
    // the renderer uploads from, so ask for frames from the thread that draws.
    static SpriteRef Find(std::string_view name);
    // Whether that picture exists (nothing is painted).
    static bool Has(std::string_view name);
    // All names, sorted (nothing is painted).
    static std::vector<std::string> Names();

    // Emoji pictures the font could not provide (also logged once when the library is built).
    static const std::vector<std::string>& Missing();
};

}  // namespace md
