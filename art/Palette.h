// SPDX-License-Identifier: MIT
#pragma once
// The game's colours: bright, warm and friendly. Code uses the constants; scene files use the same
// names ("candy_pink"), registered with the engine's palette at start-up.

#include <string_view>
#include <utility>

#include "engine/core/Math.h"

namespace md::palette {

// Skies and nature
inline constexpr Color sky = Color::Hex(0x6CC6F5);
// Also tints the glass of the potion flasks, at 0.25 alpha, so a change here shows in those
// pictures too.
inline constexpr Color sky_light = Color::Hex(0xC4EBFF);
inline constexpr Color sky_deep = Color::Hex(0x3A8FE0);
inline constexpr Color night = Color::Hex(0x2E2A6B);
inline constexpr Color grass = Color::Hex(0x7BCB45);
inline constexpr Color grass_dark = Color::Hex(0x4E9E2C);
inline constexpr Color leaf = Color::Hex(0x3FB563);
inline constexpr Color sand = Color::Hex(0xF5D9A0);
inline constexpr Color mud = Color::Hex(0x8A5A32);
inline constexpr Color mud_dark = Color::Hex(0x5E3A1E);

// Bright colours for buttons, banners and highlights
inline constexpr Color sunshine = Color::Hex(0xFFD43B);
inline constexpr Color gold = Color::Hex(0xF5B323);
inline constexpr Color tangerine = Color::Hex(0xFF9A2E);
// The curtain takes only its dark folds from this, shaded to 0.45; the bright folds use a red of
// their own in the drawing code. Change both together, or the folds drift apart in hue.
inline constexpr Color cherry = Color::Hex(0xF0474F);
inline constexpr Color berry = Color::Hex(0xD93A7E);
inline constexpr Color candy_pink = Color::Hex(0xFF8CC6);
inline constexpr Color bubblegum = Color::Hex(0xFFC2DF);
inline constexpr Color lavender = Color::Hex(0xB59CF0);
// The bottom of the potion's gradient, which starts at candy_pink; the two should stay easy to
// tell apart.
inline constexpr Color grape = Color::Hex(0x8A56D6);
inline constexpr Color ocean = Color::Hex(0x2F80ED);
inline constexpr Color aqua = Color::Hex(0x3CD3E0);
inline constexpr Color mint = Color::Hex(0x5FDDB0);
inline constexpr Color lime = Color::Hex(0xB7E84A);

// Warm neutrals, wood and the shop fittings
inline constexpr Color cream = Color::Hex(0xFFF5DE);
inline constexpr Color vanilla = Color::Hex(0xFFE9B8);
inline constexpr Color peach = Color::Hex(0xFFC9A8);
inline constexpr Color wood = Color::Hex(0xC98B4F);
inline constexpr Color wood_light = Color::Hex(0xE6B57C);
inline constexpr Color wood_dark = Color::Hex(0x8C5A2F);
inline constexpr Color shelf = Color::Hex(0xDDA267);
inline constexpr Color shelf_edge = Color::Hex(0xA8703D);
inline constexpr Color shelf_back = Color::Hex(0xFBE3C0);
inline constexpr Color chocolate = Color::Hex(0x7A4A2A);

// Text, lines and shading
inline constexpr Color text_dark = Color::Hex(0x3D2C57);
inline constexpr Color text_soft = Color::Hex(0x6F6088);
inline constexpr Color white = Color::Hex(0xFFFFFF);
inline constexpr Color snow = Color::Hex(0xF7F7FB);
inline constexpr Color silver = Color::Hex(0xC9CCD8);
inline constexpr Color stone = Color::Hex(0x8E93A6);
inline constexpr Color charcoal = Color::Hex(0x3A3A48);
// Given as red, green, blue and alpha from 0 to 1, because it must let the ground show through.
// Blended over white at 0.30, its red comes to 0.30 * 0.10 + 0.70 = 0.73.
inline constexpr Color shadow = Color(0.10f, 0.05f, 0.20f, 0.30f);
// Same hue family as shadow but more opaque: over white, red falls to 0.55 * 0.08 + 0.45, about
// 0.49.
inline constexpr Color dim = Color(0.08f, 0.04f, 0.16f, 0.55f);  // behind popups
inline constexpr Color clear = Color::Clear();

// Meanings
inline constexpr Color success = Color::Hex(0x4CC25A);
inline constexpr Color danger = Color::Hex(0xF04848);
inline constexpr Color coin = Color::Hex(0xFFC93C);

// The table RegisterPalette reads. A constant missing here still works in code, but its name is
// not registered for scene files, so a new colour needs both its constant above and a row here.
// Nothing ties the text to the constant: a misspelt string compiles and registers the wrong name.
// The table must follow the constants, since it copies their values. Some names, such as "leaf",
// "peach" and "coin", are emoji names as well; those are registered through a separate call.
inline constexpr std::pair<std::string_view, Color> kNamed[] = {
    {"sky", sky}, {"sky_light", sky_light}, {"sky_deep", sky_deep}, {"night", night}, {"grass", grass},
    {"grass_dark", grass_dark}, {"leaf", leaf}, {"sand", sand}, {"mud", mud}, {"mud_dark", mud_dark},
    {"sunshine", sunshine}, {"gold", gold}, {"tangerine", tangerine}, {"cherry", cherry}, {"berry", berry},
    {"candy_pink", candy_pink}, {"bubblegum", bubblegum}, {"lavender", lavender}, {"grape", grape},
    {"ocean", ocean}, {"aqua", aqua}, {"mint", mint}, {"lime", lime}, {"cream", cream}, {"vanilla", vanilla},
    {"peach", peach}, {"wood", wood}, {"wood_light", wood_light}, {"wood_dark", wood_dark}, {"shelf", shelf},
    {"shelf_edge", shelf_edge}, {"shelf_back", shelf_back}, {"chocolate", chocolate}, {"text_dark", text_dark},
    {"text_soft", text_soft}, {"white", white}, {"snow", snow}, {"silver", silver}, {"stone", stone},
    {"charcoal", charcoal}, {"shadow", shadow}, {"dim", dim}, {"clear", clear}, {"success", success},
    {"danger", danger}, {"coin", coin},
};

}  // namespace md::palette
