// SPDX-License-Identifier: MIT
#include "engine/render/WindowSurface.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/WindowPresent.h"

namespace md {

std::unique_ptr<WindowSurface> WindowSurface::Create(SDL_Window* window) {
    // Where the system can share the window's pixels directly (X11's shared memory), only the
    // changed boxes travel. SDL would otherwise show the surface through an OpenGL texture, which
    // costs a copy of the whole window per frame, and much CPU when OpenGL is drawn in software.
    // Asked for before the window's surface is first made; a user's own setting still wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<WindowSurface> out(new WindowSurface(window));
    if (!out->Fit()) return nullptr;
    return out;
}

WindowSurface::WindowSurface(SDL_Window* window) : window_(window) {}

WindowSurface::~WindowSurface() = default;

bool WindowSurface::Fit() {
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (!shown) {
        Log::Error(std::string("The window has no surface to show frames on: ") + SDL_GetError());
        return false;
    }
    if (frame_ && shown->w == width_ && shown->h == height_) return true;
    width_ = std::max(shown->w, 1), height_ = std::max(shown->h, 1);
    frame_ = SdlRenderer::CreateOffscreen(width_, height_);
    changed_.clear();
    if (!frame_) return false;
    SDL_SetSurfaceBlendMode(frame_->surface(), SDL_BLENDMODE_NONE);  // copied as it is
    return true;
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
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (!frame_ || !shown || shown->w != width_ || shown->h != height_) {
        changed_.clear();
        return;  // resized meanwhile: the next frame is drawn whole
    }
    std::vector<SDL_Rect> rects;
    for (const PixelBox& part : changed_)
        if (!part.empty()) rects.push_back({part.x0, part.y0, part.width(), part.height()});
    changed_.clear();
    if (!rects.empty()) ShowInWindow(window_, frame_->surface(), rects);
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

SDL_Renderer* WindowSurface::sdl() { return frame_ ? frame_->sdl() : nullptr; }

SDL_Surface* WindowSurface::ReadPixels() {
    if (frame_) return frame_->ReadPixels();
    return SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace md
