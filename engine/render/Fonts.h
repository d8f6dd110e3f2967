// SPDX-License-Identifier: MIT
#pragma once
// Text for the game: Andika, a typeface drawn for children learning to read, rasterised into
// RGBA surfaces with line breaks, word wrapping, alignment and an optional outline and shadow
// for labels that sit over pictures.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace md {

enum class TextAlign { Left, Center, Right };

// Extras around the letters, in pixels of the rasterised text. Zero widths leave them out.
struct TextEffects {
    int outlinePx = 0;
    Color outlineColor = Color::Black();
    int shadowOffsetX = 0, shadowOffsetY = 0;  // right and down
    Color shadowColor{0, 0, 0, 0.35f};
};

class Fonts {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf";

    // The font at that pixel size, opened on first use and kept; nullptr (logged once per face)
    // if the font file cannot be opened.
    static TTF_Font* Get(int pixelSize, bool bold);
    // Distance from one line's top to the next.
    static int LineHeight(int pixelSize, bool bold);
};

// The lines the text breaks into: at every "\n", and between words wherever a line would grow
// wider than wrapWidthPx (0 or less: only at "\n"). A word wider than a whole line is split
// between letters. Spaces at a break are dropped.
std::vector<std::string> WrapText(std::string_view utf8, int pixelSize, bool bold, int wrapWidthPx);

struct TextSize {
    int width = 0, height = 0;
};
// The size RasterizeText's surface will have (effects included).
TextSize MeasureText(std::string_view utf8, int pixelSize, bool bold, int wrapWidthPx, const TextEffects& effects = {});

// The text as a straight-alpha RGBA32 surface just big enough for its lines (and effects), each
// line aligned within the widest. The caller owns the surface. nullptr for text without any
// letters to show or when the font is missing.
SDL_Surface* RasterizeText(std::string_view utf8, int pixelSize, bool bold, Color color, int wrapWidthPx,
                           TextAlign align, const TextEffects& effects = {});

}  // namespace md
