// SPDX-License-Identifier: MIT
#include "engine/render/Atlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace md {

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

SurfacePtr MakeRgbaSurface(int width, int height) {
    // SDL clears the pixels of every new surface.
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

namespace {

uint32_t* Row(SDL_Surface* s, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch); }

// Copies a picture into the page with its top-left pixel at (x, y) and repeats its outermost pixels
// into the padding around it.
void Blit(const SDL_Surface& picture, SDL_Surface* page, int x, int y, int padding) {
    const int w = picture.w, h = picture.h;
    for (int row = -padding; row < h + padding; ++row) {
        const int from = std::clamp(row, 0, h - 1);
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture.pixels) + from * picture.pitch);
        uint32_t* dst = Row(page, y + row) + x;
        std::memcpy(dst, src, sizeof(uint32_t) * w);
        for (int k = 1; k <= padding; ++k) {
            dst[-k] = src[0];
            dst[w - 1 + k] = src[w - 1];
        }
    }
}

// Gives every clear texel of the slot that touches a visible one the colour of its visible
// neighbours, weighted by their alpha, and leaves it clear. A filter that mixes a visible texel with
// a clear one (a magnified picture's rim) then fades the picture's own colour out, not the black
// of the clear texel, which would draw a dark rim round every soft edge. Only clear texels change,
// and they weigh nothing in any sum, so the slot is worked on in place.
void BleedIntoClear(SDL_Surface* page, int x, int y, int width, int height) {
    auto texel = [&](int c, int r) { return reinterpret_cast<uint8_t*>(Row(page, y + r) + x + c); };
    // Alpha never changes here, so whether a texel has a visible neighbour is read from the alpha
    // of each column's three rows, joined once a row: most clear texels lie far from any edge and
    // then cost a single look.
    std::vector<uint8_t> columnAlpha(static_cast<size_t>(width));
    for (int r = 0; r < height; ++r) {
        const int r0 = std::max(r - 1, 0), r1 = std::min(r + 1, height - 1);
        const uint8_t *above = texel(0, r0), *here = texel(0, r), *below = texel(0, r1);
        for (int c = 0; c < width; ++c) columnAlpha[c] = above[4 * c + 3] | here[4 * c + 3] | below[4 * c + 3];
        for (int c = 0; c < width; ++c) {
            uint8_t* out = texel(c, r);
            if (out[3] != 0) continue;
            const int c0 = std::max(c - 1, 0), c1 = std::min(c + 1, width - 1);
            if ((columnAlpha[c0] | columnAlpha[c] | columnAlpha[c1]) == 0) continue;
            uint32_t sum[3] = {}, weight = 0;
            for (int nr = r0; nr <= r1; ++nr)
                for (int nc = c0; nc <= c1; ++nc) {
                    const uint8_t* n = texel(nc, nr);
                    if (n[3] == 0) continue;
                    for (int k = 0; k < 3; ++k) sum[k] += uint32_t(n[k]) * n[3];
                    weight += n[3];
                }
            for (int k = 0; k < 3; ++k) out[k] = uint8_t((sum[k] + weight / 2) / weight);
        }
    }
}

}  // namespace

bool AtlasPages::Place(Page& page, int width, int height, int& x, int& y) const {
    if (page.shelfEnd + width <= pageSize_ && page.shelfTop + std::max(page.shelfHeight, height) <= pageSize_) {
        x = page.shelfEnd;
        y = page.shelfTop;
        page.shelfEnd += width;
        page.shelfHeight = std::max(page.shelfHeight, height);
        return true;
    }
    const int below = page.shelfTop + page.shelfHeight;
    if (below + height > pageSize_) return false;
    page.shelfTop = below;
    page.shelfHeight = height;
    page.shelfEnd = width;
    x = 0;
    y = below;
    return true;
}

std::optional<SpriteFrame> AtlasPages::Add(std::string_view name, const SDL_Surface& picture, float pixelsPerUnit,
                                           SliceBorders borders, Vec2 pivot) {
    const int slotW = picture.w + 2 * padding_, slotH = picture.h + 2 * padding_;
    if (picture.w <= 0 || picture.h <= 0 || slotW > pageSize_ || slotH > pageSize_) {
        Log::Error("Atlas \"" + name_ + "\": picture \"" + std::string(name) + "\" (" + std::to_string(picture.w) + "x" +
                   std::to_string(picture.h) + ") does not fit a " + std::to_string(pageSize_) + "-pixel page");
        return std::nullopt;
    }
    int x = 0, y = 0;
    if (pages_.empty() || !Place(pages_.back(), slotW, slotH, x, y)) {
        SurfacePtr surface = MakeRgbaSurface(pageSize_, pageSize_);
        if (!surface) {
            Log::Error("Atlas \"" + name_ + "\": no memory for another page");
            return std::nullopt;
        }
        const std::string pageName = name_ + (pages_.empty() ? "" : " " + std::to_string(pages_.size() + 1));
        pages_.push_back({std::make_shared<Texture>(surface.release(), pageName)});
        Place(pages_.back(), slotW, slotH, x, y);
    }
    const std::shared_ptr<Texture>& texture = pages_.back().texture;
    Blit(picture, texture->surface(), x + padding_, y + padding_, padding_);
    BleedIntoClear(texture->surface(), x, y, slotW, slotH);
    texture->Changed(x, y, slotW, slotH);

    return SpriteFrame{texture, TextureRect(x + padding_, y + padding_, picture.w, picture.h, pageSize_), pivot, pixelsPerUnit,
                       borders.left, borders.bottom, borders.right, borders.top};
}

}  // namespace md
