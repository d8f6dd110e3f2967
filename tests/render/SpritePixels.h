// SPDX-License-Identifier: MIT
#pragma once
// Reading the pixels of painted pictures back, for tests of how they look.

#include <SDL.h>

#include <cstdint>

#include "engine/render/Sprite.h"

namespace md::test {

struct Rgba {
    int r, g, b, a;
};

inline Rgba SurfacePixel(const SDL_Surface* s, int x, int row) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + row * s->pitch + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

// A pixel of a sprite, counted from its rectangle's lower-left corner (y up).
inline Rgba SpritePixel(const SpriteFrame& sprite, int x, int y) {
    const SDL_Surface* s = sprite.texture->surface();
    return SurfacePixel(s, int(sprite.textureRect.x) + x, s->h - 1 - (int(sprite.textureRect.y) + y));
}

struct ColourSummary {
    double opaqueShare = 0;      // of all pixels
    double r = 0, g = 0, b = 0;  // mean of the opaque pixels
};

inline ColourSummary Summarise(const SpriteFrame& sprite) {
    ColourSummary sum;
    const int w = int(sprite.textureRect.width), h = int(sprite.textureRect.height);
    int opaque = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba p = SpritePixel(sprite, x, y);
            if (p.a < 200) continue;
            ++opaque;
            sum.r += p.r;
            sum.g += p.g;
            sum.b += p.b;
        }
    sum.opaqueShare = double(opaque) / (w * h);
    if (opaque) {
        sum.r /= opaque;
        sum.g /= opaque;
        sum.b /= opaque;
    }
    return sum;
}

}  // namespace md::test
