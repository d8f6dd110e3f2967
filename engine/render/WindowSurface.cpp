#include "engine/render/WindowSurface.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SdlRenderer.h"

namespace md {

std::unique_ptr<WindowSurface> WindowSurface::Create(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Log::Warning(std::string("No accelerated renderer; showing frames in software: ") + SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowSurface> out(new WindowSurface(renderer));
    if (!out->Fit()) return nullptr;
    return out;
}

WindowSurface::WindowSurface(SDL_Renderer* window) : window_(window) {}

WindowSurface::~WindowSurface() {
    frame_.reset();
    if (shown_) SDL_DestroyTexture(shown_);
    SDL_DestroyRenderer(window_);
}

bool WindowSurface::Fit() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window_, &w, &h);
    w = std::max(w, 1), h = std::max(h, 1);
    if (frame_ && shown_ && w == width_ && h == height_) return true;
    frame_.reset();
    if (shown_) SDL_DestroyTexture(shown_);
    width_ = w, height_ = h;
    // The frame's own format: changed pixels stream across without conversion.
    shown_ = SDL_CreateTexture(window_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (shown_) {
        // A plain copy, pixel for pixel: nothing to blend or filter.
        SDL_SetTextureBlendMode(shown_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(shown_, SDL_ScaleModeNearest);
    }
    frame_ = SdlRenderer::CreateOffscreen(w, h);
    if (shown_ && frame_) return true;
    Log::Error(std::string("The window's frame could not be made: ") + SDL_GetError());
    return false;
}

void WindowSurface::BeginFrame(Color clear) { BeginPart(clear, {0, 0, width_, height_}); }

void WindowSurface::EndFrame() {
    EndPart();
    Present();
}

void WindowSurface::BeginPart(Color clear, const PixelBox& region) {
    if (inFrame_) EndPart();
    const int oldWidth = width_, oldHeight = height_;
    if (!Fit()) {
        if (!reported_) Log::Error("The window's frame is missing: nothing is drawn");
        reported_ = true;
        return;
    }
    inFrame_ = true;
    const PixelBox whole{0, 0, width_, height_};
    const PixelBox part = oldWidth != width_ || oldHeight != height_ ? whole : region.Intersect(whole);
    changed_.push_back(part);
    frame_->BeginFrameIn(clear, part);
}

void WindowSurface::EndPart() {
    if (!inFrame_) return;
    inFrame_ = false;
    frame_->EndFrame();
}

void WindowSurface::Present() {
    if (inFrame_) EndPart();
    if (!frame_ || !shown_) return;
    const SDL_Surface* pixels = frame_->surface();
    for (const PixelBox& part : changed_) {
        if (part.empty()) continue;
        const SDL_Rect rect{part.x0, part.y0, part.width(), part.height()};
        const auto* first = static_cast<const uint8_t*>(pixels->pixels) + part.y0 * pixels->pitch + 4 * part.x0;
        SDL_UpdateTexture(shown_, &rect, first, pixels->pitch);
    }
    changed_.clear();
    SDL_RenderCopy(window_, shown_, nullptr, nullptr);
    SDL_RenderPresent(window_);
}

void WindowSurface::DrawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (inFrame_) frame_->DrawTriangles(texture, vertices, indices);
}

void WindowSurface::BeginMask(Texture* maskTexture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (inFrame_) frame_->BeginMask(maskTexture, vertices, indices);
}

void WindowSurface::EndMask() {
    if (inFrame_) frame_->EndMask();
}

SDL_Surface* WindowSurface::ReadPixels() {
    if (frame_) return frame_->ReadPixels();
    return SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace md
