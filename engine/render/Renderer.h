// SPDX-License-Identifier: MIT
#pragma once
// The low-level drawing surface every frame is drawn on: a window's renderer or an off-screen
// surface of the same size. Positions are screen pixels with the origin at the lower left, y up;
// texture coordinates run 0..1 with the origin at the lower left. Higher layers (the world
// renderer, the canvas) turn their objects into these calls.

#include <memory>
#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace md {

struct Vertex {
    Vec2 position;  // screen pixels
    Color color;
    Vec2 uv;        // 0..1, origin lower left
    constexpr bool operator==(const Vertex&) const = default;
};

class Renderer {
public:
    // Draws into a window.
    static std::unique_ptr<Renderer> ForWindow(SDL_Window* window);
    // Draws into an off-screen surface (headless runs, screenshots, tests).
    static std::unique_ptr<Renderer> Offscreen(int width, int height);
    virtual ~Renderer() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;  // presents in a window

    // Triangles with per-vertex colour, textured by `texture` (nullptr: plain colour).
    // Texture coordinates outside 0..1 are clamped.
    virtual void DrawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) = 0;
    // A quad; corners in order lower left, lower right, upper right, upper left.
    void DrawQuad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color);

    // Masks: everything drawn between BeginMask and EndMask is kept only where the mask shape
    // (triangles drawn with the mask's own picture; its alpha is the coverage) covers it.
    // Masks nest; nested masks intersect.
    virtual void BeginMask(Texture* maskTexture, std::span<const Vertex> vertices, std::span<const int> indices) = 0;
    virtual void EndMask() = 0;

    // The pixels of the last finished frame, RGBA32, top row first (caller owns the surface).
    virtual SDL_Surface* ReadPixels() = 0;
    bool SavePng(const std::string& path);

    virtual SDL_Renderer* sdl() = 0;
};

}  // namespace md
