// SPDX-License-Identifier: MIT
#include <SDL.h>
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/WindowPresent.h"

// A box of opaque RGBA bytes, w x h packed, onto the canvas at (x, y). The page reads it where it
// lies in the module's memory, without a copy of its own.
EM_JS(void, md_put_rgba_box, (const void* rgba, int x, int y, int w, int h), {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4);
    Module.canvas.getContext('2d').putImageData(new ImageData(pixels, w, h), x, y);
});

namespace md {

namespace {

// One box of an ARGB8888 frame (bytes B, G, R, A) in the canvas's byte order (R, G, B, A), opaque.
// Turned here, in compiled code, rather than pixel by pixel in the page's script.
void ToOpaqueRgba(const SDL_Surface& frame, const SDL_Rect& box, std::vector<uint32_t>& out) {
    out.resize(static_cast<size_t>(box.w) * static_cast<size_t>(box.h));
    uint32_t* to = out.data();
    for (int row = 0; row < box.h; ++row) {
        const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame.pixels) +
                                                             static_cast<ptrdiff_t>(box.y + row) * frame.pitch) +
                           box.x;
        for (int col = 0; col < box.w; ++col) {
            const uint32_t p = from[col];
            *to++ = (p & 0x0000ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16) | 0xff000000u;
        }
    }
}

}  // namespace

void ShowInWindow(SDL_Window*, SDL_Surface* frame, std::span<const SDL_Rect> boxes) {
    static std::vector<uint32_t> rgba;  // kept: the boxes come every frame
    for (const SDL_Rect& box : boxes) {
        ToOpaqueRgba(*frame, box, rgba);
        md_put_rgba_box(rgba.data(), box.x, box.y, box.w, box.h);
    }
}

}  // namespace md
