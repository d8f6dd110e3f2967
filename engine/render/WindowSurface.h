// SPDX-License-Identifier: MIT
#pragma once
// A window's frames, drawn off-screen by the same drawing as headless runs and screenshots (so the
// window shows exactly what a screenshot holds) and shown by copying only the pixels that changed
// into the window's own surface, which the system then puts on the screen. No renderer of SDL's
// draws into the window: a frame costs the drawing of what changed and the copy of it.

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace md {

class SdlRenderer;

class WindowSurface final : public Renderer {
public:
    // nullptr (logged) when the window has no surface or the frame cannot be made.
    static std::unique_ptr<WindowSurface> Create(SDL_Window* window);
    ~WindowSurface() override;
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    void BeginFrame(Color clear) override;  // BeginPart over the whole window
    void EndFrame() override;                // EndPart, then Present
    // A frame may be drawn in parts: each is drawn within its region (pixels, rows going down) and
    // the pixels outside keep what they held; Present shows all that the parts changed.
    void BeginPart(Color clear, const PixelBox& region);
    void EndPart();
    void Present();
    // The frame exists at the window's size (remade, blank, when that changed). False when it cannot be made.
    bool Fit();
    SDL_Surface* ReadPixels() override;
    void DrawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void BeginMask(Texture* maskTexture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void EndMask() override;
    SDL_Renderer* sdl() override;

private:
    explicit WindowSurface(SDL_Window* window);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> frame_;
    int width_ = 0, height_ = 0;
    std::vector<PixelBox> changed_;  // the parts drawn since the last present
    bool inFrame_ = false;
    bool reported_ = false;
};

}  // namespace md
