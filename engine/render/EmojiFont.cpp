// SPDX-License-Identifier: MIT
#include "engine/render/EmojiFont.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>

namespace md {
namespace {

// Copies a rectangle of a premultiplied ARGB8888 surface (the way the font hands over colour
// glyphs) into a straight-alpha RGBA32 one at (toX, toY).
void CopyUnpremultiplied(const SDL_Surface* from, SDL_Rect rect, SDL_Surface* to, int toX, int toY) {
    // 16.16 fixed-point 255 / alpha, so that the inner loop multiplies instead of dividing.
    static const auto kInverse = [] {
        std::array<uint32_t, 256> inv{};
        for (uint32_t a = 1; a < 256; ++a) inv[a] = (255u * 65536u + a / 2) / a;
        return inv;
    }();
    for (int y = 0; y < rect.h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) + (rect.y + y) * from->pitch) + rect.x;
        uint8_t* dst = static_cast<uint8_t*>(to->pixels) + (toY + y) * to->pitch + 4 * toX;
        for (int x = 0; x < rect.w; ++x, dst += 4) {
            const uint32_t p = src[x];
            const uint32_t a = p >> 24;
            if (a == 0) continue;
            const uint32_t k = kInverse[a];
            auto straight = [k](uint32_t c) { return uint8_t(std::min<uint32_t>(255, (c * k + 32768) >> 16)); };
            dst[0] = straight((p >> 16) & 0xFF);
            dst[1] = straight((p >> 8) & 0xFF);
            dst[2] = straight(p & 0xFF);
            dst[3] = uint8_t(a);
        }
    }
}

uint32_t Alpha(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x] >> 24;
}

// Whether every pixel outside the window is fully transparent.
bool ClearOutside(const SDL_Surface* s, SDL_Rect window) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const bool inside = x >= window.x && x < window.x + window.w && y >= window.y && y < window.y + window.h;
            if (!inside && Alpha(s, x, y)) return false;
        }
    return true;
}

// The box around every pixel that is not fully transparent (empty when there is none).
SDL_Rect OpaqueBounds(const SDL_Surface* s) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (Alpha(s, x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Draws a glyph bitmap (premultiplied ARGB8888) into a new cell. The font draws its pictures
// inside a square centred in a slightly wider bitmap, so the centred window keeps every pixel as
// drawn; a bitmap whose picture would not fit is scaled down with linear filtering.
SurfacePtr DrawIntoCell(SDL_Surface* glyph, int cell) {
    SurfacePtr out = MakeRgbaSurface(cell, cell);
    if (!out) return nullptr;
    const SDL_Rect bitmap{0, 0, glyph->w, glyph->h};
    const SDL_Rect window{(glyph->w - cell) / 2, (glyph->h - cell) / 2, cell, cell};
    if (ClearOutside(glyph, window)) {
        SDL_Rect kept;
        SDL_IntersectRect(&window, &bitmap, &kept);  // a bitmap smaller than the cell sits in its middle
        CopyUnpremultiplied(glyph, kept, out.get(), kept.x - window.x, kept.y - window.y);
        return out;
    }
    const SDL_Rect content = OpaqueBounds(glyph);
    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, cell, cell, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!scaled) return nullptr;
    const float scale = float(cell) / float(std::max(content.w, content.h));
    SDL_Rect to{0, 0, std::max(1, int(content.w * scale)), std::max(1, int(content.h * scale))};
    to.x = (cell - to.w) / 2;
    to.y = (cell - to.h) / 2;
    SDL_SoftStretchLinear(glyph, &content, scaled.get(), &to);  // premultiplied, so edges filter cleanly
    CopyUnpremultiplied(scaled.get(), {0, 0, cell, cell}, out.get(), 0, 0);
    return out;
}

// Catmull-Rom weights of the four texels around a sample at fraction t past the second one.
std::array<float, 4> CubicWeights(float t) {
    const float t2 = t * t, t3 = t2 * t;
    return {(-t3 + 2 * t2 - t) * 0.5f, (3 * t3 - 5 * t2 + 2) * 0.5f, (-3 * t3 + 4 * t2 + t) * 0.5f, (t3 - t2) * 0.5f};
}

// The premultiplied texel (b, g, r, a as 0..1) of the glyph, clear outside it.
std::array<float, 4> Texel(const SDL_Surface* glyph, int x, int y) {
    if (x < 0 || y < 0 || x >= glyph->w || y >= glyph->h) return {0, 0, 0, 0};
    const uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyph->pixels) + y * glyph->pitch)[x];
    return {float(p & 0xFF) / 255, float((p >> 8) & 0xFF) / 255, float((p >> 16) & 0xFF) / 255, float(p >> 24) / 255};
}

// Resamples the square `window` of the glyph bitmap (premultiplied ARGB8888) into a new cell
// `cell` texels across. Colours are taken bicubically in premultiplied form, so edges do not
// darken. Where the picture's outline passes (clear and opaque texels side by side) the soft
// edge, which a plain magnification would widen with the scale, is brought back to a texel or two
// of the new cell; see-through parts inside the picture keep their alpha.
SurfacePtr ResampleIntoCell(const SDL_Surface* glyph, SDL_Rect window, int cell) {
    SurfacePtr out = MakeRgbaSurface(cell, cell);
    if (!out) return nullptr;
    const float step = float(window.w) / float(cell);  // glyph texels per cell texel
    // How much steeper an outline gets: about a texel and a half wide, so that it stays smooth
    // when the cell is drawn somewhat smaller than its size.
    const float steeper = std::max(1.0f, 1.0f / (1.5f * step));
    constexpr float kOutline = 0.6f;                   // alpha rising this much across 4 texels is an outline
    for (int y = 0; y < cell; ++y) {
        const float gy = float(window.y) + (float(y) + 0.5f) * step - 0.5f;
        const int y0 = int(std::floor(gy));
        const std::array<float, 4> wy = CubicWeights(gy - float(y0));
        uint8_t* dst = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < cell; ++x, dst += 4) {
            const float gx = float(window.x) + (float(x) + 0.5f) * step - 0.5f;
            const int x0 = int(std::floor(gx));
            const std::array<float, 4> wx = CubicWeights(gx - float(x0));
            std::array<float, 4> sum{};
            float lowest = 1, highest = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    const std::array<float, 4> t = Texel(glyph, x0 - 1 + i, y0 - 1 + j);
                    const float w = wx[size_t(i)] * wy[size_t(j)];
                    for (size_t c = 0; c < 4; ++c) sum[c] += t[c] * w;
                    lowest = std::min(lowest, t[3]);
                    highest = std::max(highest, t[3]);
                }
            const float alpha = std::clamp(sum[3], lowest, highest);
            if (alpha <= 0) continue;
            float shown = alpha;
            if (highest - lowest > kOutline) {
                const float middle = (lowest + highest) * 0.5f, range = highest - lowest;
                shown = lowest + range * std::clamp((alpha - middle) / range * steeper + 0.5f, 0.0f, 1.0f);
            }
            if (shown <= 0) continue;
            auto straight = [alpha](float c) { return uint8_t(std::clamp(c / alpha, 0.0f, 1.0f) * 255 + 0.5f); };
            dst[0] = straight(sum[2]);
            dst[1] = straight(sum[1]);
            dst[2] = straight(sum[0]);
            dst[3] = uint8_t(shown * 255 + 0.5f);
        }
    }
    return out;
}

// Where a cell kCellPixels across takes its picture from in the glyph bitmap: the centred window
// when the picture fits it, else the square round the picture's opaque part.
SDL_Rect CellWindow(const SDL_Surface* glyph, int cell) {
    const SDL_Rect window{(glyph->w - cell) / 2, (glyph->h - cell) / 2, cell, cell};
    if (ClearOutside(glyph, window)) return window;
    const SDL_Rect content = OpaqueBounds(glyph);
    const int side = std::max(content.w, content.h);
    return {content.x - (side - content.w) / 2, content.y - (side - content.h) / 2, side, side};
}

NameTable<char32_t>& Table() {
    static NameTable<char32_t> table("The emoji picture");
    return table;
}

}  // namespace

void RegisterEmoji(std::string_view name, char32_t codepoint) { Table().Add(name, codepoint); }

const std::vector<EmojiPicture>& EmojiPictures() { return Table().entries(); }

EmojiFont::EmojiFont(std::string_view fontPath) {
    const std::string path(fontPath);
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        error_ = "FreeType could not start";
        return;
    }
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
        face_ = nullptr;
        error_ = "cannot open " + path;
        return;
    }
    // A colour bitmap font comes in fixed sizes: take the largest.
    if (FT_HAS_FIXED_SIZES(face_) && face_->num_fixed_sizes > 0) {
        int largest = 0;
        for (int i = 1; i < face_->num_fixed_sizes; ++i)
            if (face_->available_sizes[i].height > face_->available_sizes[largest].height) largest = i;
        FT_Select_Size(face_, largest);
    } else {
        FT_Set_Pixel_Sizes(face_, 0, kCellPixels);
    }
}

EmojiFont::~EmojiFont() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

bool EmojiFont::Provides(char32_t codepoint) const { return face_ && FT_Get_Char_Index(face_, codepoint) != 0; }

SurfacePtr EmojiFont::Draw(char32_t codepoint) { return Draw(codepoint, kCellPixels); }

SurfacePtr EmojiFont::Draw(char32_t codepoint, int cellPixels) {
    if (!Provides(codepoint) || FT_Load_Char(face_, codepoint, FT_LOAD_COLOR | FT_LOAD_RENDER) != 0) return nullptr;
    const FT_Bitmap& b = face_->glyph->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_BGRA || b.width == 0 || b.rows == 0 || b.pitch <= 0) return nullptr;
    // Blue, green, red, alpha bytes: SDL's ARGB8888 on a little-endian machine.
    SurfacePtr glyph(SDL_CreateRGBSurfaceWithFormatFrom(b.buffer, int(b.width), int(b.rows), 32, b.pitch, SDL_PIXELFORMAT_BGRA32));
    if (!glyph) return nullptr;
    if (cellPixels <= kCellPixels) return DrawIntoCell(glyph.get(), cellPixels);
    // The larger cell frames the picture exactly as the kCellPixels one does.
    return ResampleIntoCell(glyph.get(), CellWindow(glyph.get(), kCellPixels), cellPixels);
}

}  // namespace md
