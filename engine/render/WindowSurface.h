#pragma once
// A window's frames, drawn off-screen by the same drawing as headless runs and screenshots (so the
// window shows exactly what a screenshot holds) and shown by copying the pixels that changed into
// one streaming texture of the window's own renderer, which only stretches that texture onto the
// window. The window's renderer is accelerated with vsync where possible, else SDL's software one.

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Texture;

namespace md {

class SdlRenderer;

class WindowSurface final : public Renderer {
public:
    // nullptr (logged) when the window has no renderer or the frame cannot be made.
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
    // The frame and the texture exist at the window's output size (remade, blank, when it changed).
    bool Fit();
    void DrawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void BeginMask(Texture* maskTexture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void EndMask() override;
    SDL_Surface* ReadPixels() override;
    SDL_Renderer* sdl() override { return window_; }

private:
    explicit WindowSurface(SDL_Renderer* window);

    SDL_Renderer* window_ = nullptr;
    SDL_Texture* shown_ = nullptr;  // what the window shows, streamed from the frame
    std::unique_ptr<SdlRenderer> frame_;
    int width_ = 0, height_ = 0;
    std::vector<PixelBox> changed_;  // the parts drawn since the last present
    bool inFrame_ = false;
    bool reported_ = false;
};

}  // namespace md
