// SPDX-License-Identifier: MIT
#include "engine/render/PixelOps.h"

#include <SDL.h>

namespace md {

// Prepares SDL surfaces for direct pixel access: one becomes a clipped target with its pitch
// converted from bytes to 32-bit pixels, another is checked as a source.
FillTarget FillTargetOf(SDL_Surface* surface, const PixelBox* clip) {
    const PixelBox whole{0, 0, surface->w, surface->h};
    return {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, clip ? clip->Intersect(whole) : whole};
}

bool CanFillFrom(const SDL_Surface* picture) {
    return picture && picture->pixels && picture->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(picture) &&
           picture->w > 0 && picture->h > 0;
}

}  // namespace md
