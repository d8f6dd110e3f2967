// SPDX-License-Identifier: MIT
#include "engine/render/Palette.h"

#include "engine/core/NameTable.h"

namespace md {
namespace {

// Keeps the palette in one table built on first use, so colours can be registered even during
// static initialisation; lookups hand back a copy.
NameTable<Color>& Table() {
    static NameTable<Color> table("The palette colour");
    return table;
}

}  // namespace

void RegisterPaletteColor(std::string_view name, Color colour) { Table().Add(name, colour); }

std::optional<Color> PaletteColor(std::string_view name) {
    if (const Color* colour = Table().Find(name)) return *colour;
    return std::nullopt;
}

}  // namespace md
