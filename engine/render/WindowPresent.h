// SPDX-License-Identifier: MIT
#pragma once
// Puts the boxes of a frame that changed on the window, the platform's way: the desktop copies
// them into the window's surface and has SDL show those rectangles (WindowPresentDesktop.cpp);
// the browser puts them straight on the page's canvas (WindowPresentBrowser.cpp), since SDL's
// canvas copy would send every pixel of the window each time.

#include <span>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;

namespace md {

// `frame` has the window surface's size; `boxes` are pixel boxes of it, rows going down.
void ShowInWindow(SDL_Window* window, SDL_Surface* frame, std::span<const SDL_Rect> boxes);

}  // namespace md
