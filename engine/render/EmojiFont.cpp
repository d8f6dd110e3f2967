// SPDX-License-Identifier: MIT
#include "engine/render/EmojiFont.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>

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

SurfacePtr EmojiFont::Draw(char32_t codepoint) {
    if (!Provides(codepoint) || FT_Load_Char(face_, codepoint, FT_LOAD_COLOR | FT_LOAD_RENDER) != 0) return nullptr;
    const FT_Bitmap& b = face_->glyph->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_BGRA || b.width == 0 || b.rows == 0 || b.pitch <= 0) return nullptr;
    // Blue, green, red, alpha bytes: SDL's ARGB8888 on a little-endian machine.
    SurfacePtr glyph(SDL_CreateRGBSurfaceWithFormatFrom(b.buffer, int(b.width), int(b.rows), 32, b.pitch, SDL_PIXELFORMAT_BGRA32));
    return glyph ? DrawIntoCell(glyph.get(), kCellPixels) : nullptr;
}

}  // namespace md
