#pragma once
// Every picture by name: the registered emoji pictures and the drawn ones (the engine's shapes,
// "panel", "button", ..., and those the game registers). Each picture is painted into an atlas
// page the first time it is asked for, from software surfaces only, so it works without a window;
// names are lower-case snake names.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace md {

class SpriteLibrary {
public:
    // The picture of that name, or nullptr if there is none. Ask from the thread that draws: a new
    // picture is painted into a texture the renderer uploads from.
    static SpriteRef Find(std::string_view name);
    // Whether that picture exists; paints it if it was not yet.
    static bool Has(std::string_view name);
    // All names, sorted (nothing is painted).
    static std::vector<std::string> Names();

    // Emoji pictures the font could not provide (also logged once when the library is built).
    static const std::vector<std::string>& Missing();
};

}  // namespace md
