// SPDX-License-Identifier: MIT
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <png.h>

#include "engine/core/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/WindowSurface.h"

namespace md {

// Picks the concrete renderer for a window or an off-screen target, and builds quads and PNG
// saving on the virtual DrawTriangles and ReadPixels, so that a backend supplies just those
// primitives.
std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window) { return WindowSurface::Create(window); }

std::unique_ptr<Renderer> Renderer::Offscreen(int width, int height) { return SdlRenderer::CreateOffscreen(width, height); }

void Renderer::DrawQuad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color) {
    const Vertex v[4] = {{corners[0], color, uvs[0]}, {corners[1], color, uvs[1]}, {corners[2], color, uvs[2]}, {corners[3], color, uvs[3]}};
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must run around
    // the quad in order.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(texture, v, kIndices);
}

bool Renderer::SavePng(const std::string& path) {
    SDL_Surface* pixels = ReadPixels();
    if (!pixels) {
        Log::Error("Could not save \"" + path + "\": the frame could not be read");
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels->w);
    image.height = static_cast<png_uint_32>(pixels->h);
    image.format = PNG_FORMAT_RGBA;  // what ReadPixels hands over
    // libpng counts the row stride in components; with one byte each, that equals the surface's
    // pitch in bytes.
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, pixels->pixels, pixels->pitch, nullptr) != 0;
    SDL_FreeSurface(pixels);
    if (!ok) Log::Error("Could not save \"" + path + "\": " + image.message);
    png_image_free(&image);
    return ok;
}

}  // namespace md
