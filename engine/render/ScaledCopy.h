#pragma once
// Copies a rectangle of a straight-alpha RGBA32 picture onto an upright rectangle of an ARGB8888
// target, stretched with bilinear filtering the way SDL's software renderer draws a texture in
// SDL_ScaleModeLinear (texel centres map onto pixel centres, the edge texels of the source
// rectangle repeat outwards), optionally mirrored, modulated by a colour and blended "over".

#include <SDL.h>

#include <vector>

#include "engine/render/PixelOps.h"

namespace md {

struct ScaledCopyJob {
    const SDL_Surface* picture = nullptr;  // CanFillFrom
    SDL_Rect src{};                        // texels, rows going down; within the picture
    SDL_Rect dst{};                        // target pixels
    bool flipX = false, flipY = false;
    SDL_Color tint{255, 255, 255, 255};
};

class ScaledCopy {
public:
    // Where one destination row or column reads the source.
    struct Tap {
        int index = 0;    // first texel, from the source rectangle's start
        int next = 0;     // the texel after it, clamped
        uint32_t weight;  // of the next texel, 0..256
    };

    // Draws the job's rows that lie in the target's clip. Scratch buffers are kept between calls.
    void Draw(const FillTarget& target, const ScaledCopyJob& job);

private:
    static void Taps(int srcSize, int dstSize, int dstBegin, int dstEnd, bool flip, std::vector<Tap>& taps);

    std::vector<Tap> columns_, rows_;
    std::vector<uint32_t> line_;  // one source row filtered down the column, ARGB
};

}  // namespace md
