#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/SdlRenderer.h"

namespace md {

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window) { return SdlRenderer::CreateForWindow(window); }

std::unique_ptr<Renderer> Renderer::Offscreen(int width, int height) { return SdlRenderer::CreateOffscreen(width, height); }

void Renderer::DrawQuad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color) {
    const Vertex v[4] = {{corners[0], color, uvs[0]}, {corners[1], color, uvs[1]}, {corners[2], color, uvs[2]}, {corners[3], color, uvs[3]}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(texture, v, kIndices);
}

bool Renderer::SavePng(const std::string& path) {
    SDL_Surface* pixels = ReadPixels();
    if (!pixels) {
        Log::Error("Could not save \"" + path + "\": the frame could not be read");
        return false;
    }
    const bool ok = IMG_SavePNG(pixels, path.c_str()) == 0;
    SDL_FreeSurface(pixels);
    if (!ok) Log::Error("Could not save \"" + path + "\": " + IMG_GetError());
    return ok;
}

}  // namespace md
