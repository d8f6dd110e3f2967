// SPDX-License-Identifier: MIT
#include "art/Palette.h"

#include "art/ArtParts.h"
#include "engine/render/Palette.h"

namespace md {

// Hands every name and colour pair of palette::kNamed to the engine's palette.
void RegisterPalette() {
    for (const auto& [name, colour] : palette::kNamed) RegisterPaletteColor(name, colour);
}

}  // namespace md
