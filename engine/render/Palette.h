// SPDX-License-Identifier: MIT
#pragma once
// Colours by name. A game registers its palette at start-up; scene files then name those colours
// wherever they take one (by name, beside "#RRGGBB" and [r, g, b]).

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace md {

// Adds a named colour. A name is registered once: the same colour again changes nothing, another
// one is refused with an error in the log.
void RegisterPaletteColor(std::string_view name, Color colour);

// The colour registered under that name; nothing for an unknown name.
std::optional<Color> PaletteColor(std::string_view name);

}  // namespace md
