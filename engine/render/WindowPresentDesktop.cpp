// SPDX-License-Identifier: MIT
#include <SDL.h>

#include "engine/render/WindowPresent.h"

namespace md {

// Copies the changed boxes into the window's surface at the same positions, then has SDL show them
// in one call.
void ShowInWindow(SDL_Window* window, SDL_Surface* frame, std::span<const SDL_Rect> boxes) {
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown) return;
    for (SDL_Rect box : boxes) {
        // SDL_BlitSurface writes the clipped rectangle back here, hence a copy.
        SDL_Rect to = box;
        SDL_BlitSurface(frame, &box, shown, &to);
    }
    SDL_UpdateWindowSurfaceRects(window, boxes.data(), static_cast<int>(boxes.size()));
}

}  // namespace md
