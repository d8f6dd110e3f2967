// SPDX-License-Identifier: MIT
#pragma once
// The pixel arithmetic our own filler and scaled copy share: ARGB8888 targets, RGBA32 straight-alpha
// pictures, and SDL's SDL_BLENDMODE_BLEND "over" on bytes.

#include <SDL_pixels.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/render/MaskShape.h"

struct SDL_Surface;

namespace md {

inline bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
// A tint that leaves a picture as it is.
inline bool IsOpaqueWhite(const SDL_Color& c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

struct FillTarget {
    uint32_t* pixels = nullptr;  // ARGB8888
    int pitch = 0;               // in pixels
    PixelBox clip;               // already within the surface
};

// The whole surface (ARGB8888) as a target, clipped to `clip` (nullptr: no clip).
FillTarget FillTargetOf(SDL_Surface* surface, const PixelBox* clip);

// True when `picture` can be sampled directly: RGBA32 pixels that need no lock.
bool CanFillFrom(const SDL_Surface* picture);

namespace pixel {

// x * m / 255, rounded, for bytes.
inline uint32_t Mul255(uint32_t x, uint32_t m) {
    const uint32_t t = x * m + 128;
    return (t + (t >> 8)) >> 8;
}

inline uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return a << 24 | r << 16 | g << 8 | b; }

// An RGBA32 texel (bytes R, G, B, A) as packed ARGB.
inline uint32_t LoadTexel(const uint8_t* p) {
    uint32_t t;
    std::memcpy(&t, p, 4);
    if constexpr (std::endian::native == std::endian::little)
        return (t & 0xFF00FF00u) | ((t & 0xFFu) << 16) | ((t >> 16) & 0xFFu);
    else
        return (t >> 8) | (t << 24);
}

inline uint32_t Modulate(uint32_t argb, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return Pack(Mul255((argb >> 16) & 0xFF, r), Mul255((argb >> 8) & 0xFF, g), Mul255(argb & 0xFF, b),
                Mul255(argb >> 24, a));
}

// Straight-alpha "over": colour src * a + dst * (1 - a), alpha a + dstA * (1 - a); two channels
// per multiply.
inline void BlendOver(uint32_t& dst, uint32_t src) {
    const uint32_t a = src >> 24;
    if (a == 0) return;
    if (a == 255) {
        dst = src;
        return;
    }
    const uint32_t ia = 255 - a;
    uint32_t rb = (src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    // Green shares its multiply with alpha; the source's alpha counts as 255 there.
    uint32_t ag = (((src >> 8) & 0xFFu) | 0xFF0000u) * a + ((dst >> 8) & 0xFF00FFu) * ia + 0x800080u;
    ag = ((ag + ((ag >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    dst = rb | ag << 8;
}

// p + (q - p) * w / 256 in every channel, w in 0..256.
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t w) {
    const uint32_t iw = 256 - w;
    const uint32_t rb = (((p & 0xFF00FFu) * iw + (q & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const uint32_t ag = (((p >> 8) & 0xFF00FFu) * iw + ((q >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

}  // namespace pixel
}  // namespace md
