// SPDX-License-Identifier: MIT
#include <SDL.h>
#include <emscripten.h>

#include "engine/render/WindowPresent.h"

// One box of an ARGB8888 frame (bytes B, G, R, A) onto the canvas as opaque RGBA.
EM_JS(void, md_put_box, (const void* pixels, int pitch, int x, int y, int w, int h), {
    var ctx = Module.canvas.getContext('2d');
    // Boxes of the same size come back frame after frame (a pulsing button): keep their image.
    var kept = Module.marketDayBoxImage;
    var image = kept && kept.width === w && kept.height === h ? kept : (Module.marketDayBoxImage = ctx.createImageData(w, h));
    var out = new Uint32Array(image.data.buffer);
    var rowWords = pitch >> 2;
    var at = 0;
    for (var row = 0; row < h; ++row) {
        var from = (pixels >> 2) + (y + row) * rowWords + x;
        for (var col = 0; col < w; ++col) {
            var p = HEAPU32[from + col];
            out[at++] = (p & 0x0000ff00) | ((p >>> 16) & 0xff) | ((p & 0xff) << 16) | 0xff000000;
        }
    }
    ctx.putImageData(image, x, y);
});

namespace md {

void ShowInWindow(SDL_Window*, SDL_Surface* frame, std::span<const SDL_Rect> boxes) {
    for (const SDL_Rect& box : boxes) md_put_box(frame->pixels, frame->pitch, box.x, box.y, box.w, box.h);
}

}  // namespace md
