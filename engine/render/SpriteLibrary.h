#pragma once
// Every picture of the game by name: the emoji pictures ("apple", "teddy_bear", "coin", ...) and
// the drawn ones ("panel", "button", "cash_register", ...). Built on first use from software
// surfaces only, so it works without a window; names are lower-case snake names.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace md {

class SpriteLibrary {
public:
    // The picture of that name, or nullptr if there is none.
    static SpriteRef Find(std::string_view name);
    static bool Has(std::string_view name);
    // All names, sorted.
    static std::vector<std::string> Names();

    // Emoji pictures the font could not provide (also logged once when the library is built).
    static const std::vector<std::string>& Missing();
    // How long building the library took, in milliseconds.
    static double BuildMilliseconds();
};

}  // namespace md
