// SPDX-License-Identifier: MIT
#pragma once
// Pictures: a texture (pixels kept on the CPU, uploaded lazily by a renderer) and sprites that name a
// rectangle of it. Texture rectangles use texture pixels with the origin at the lower left, y up,
// the same way round as texture coordinates.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MaskShape.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace md {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// Axis-aligned box in a sprite's local space (world units).
struct Bounds {
    Vec3 center;
    Vec3 extents;
    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    constexpr Vec3 size() const { return extents * 2.0f; }
};

class Texture {
public:
    // Takes ownership of an RGBA32 surface.
    explicit Texture(SDL_Surface* surface, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    SDL_Surface* surface() const { return surface_; }
    // Whoever draws into the surface after the texture was made says where (surface pixels, rows
    // going down), so that renderer-side copies take the new pixels before they next draw.
    void Changed(int x, int y, int width, int height);
    // Differs whenever the pixels may differ: a new number for every texture made and at every
    // change, never given twice, so that two equal stamps mean the same pixels.
    uint64_t contentStamp() const { return stamp_; }
    // The renderer-side copy, made on first use for that renderer (alpha blending, linear
    // filtering) and kept until the texture or the renderer goes; nullptr if SDL refuses.
    SDL_Texture* GpuTexture(SDL_Renderer* renderer);

    // Whoever destroys an SDL renderer calls this just before: every texture frees its copy for
    // that renderer while the renderer still exists. Textures outlive renderers (the sprite library
    // lives for the whole run) and would otherwise free copies that SDL has already freed.
    static void ForgetRenderer(SDL_Renderer* renderer);

private:
    struct GpuCopy {
        SDL_Renderer* renderer;
        SDL_Texture* texture;
        PixelBox stale;  // what changed in the surface since this copy last took its pixels
    };
    bool Upload(SDL_Texture* texture, PixelBox region);
    SDL_Surface* surface_ = nullptr;
    std::string name_;
    int width_ = 0, height_ = 0;
    uint64_t stamp_;
    std::vector<GpuCopy> gpu_;  // one per renderer: the window and the off-screen renderer may both draw
};

// How a painted picture lies in its texture and stands in the world.
struct SpriteFrame {
    std::shared_ptr<Texture> texture;  // nullptr when the picture could not be painted
    Rect textureRect;                  // texture pixels, origin lower left
    Vec2 pivot{0.5f, 0.5f};            // normalised within the rectangle
    float pixelsPerUnit = 100;         // texture pixels per world unit
    // Nine-slice borders in texture pixels (left, bottom, right, top); zero for plain pictures.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    // Local bounds in world units, centred on the pivot's offset.
    Bounds bounds() const {
        Vec2 size{textureRect.width / pixelsPerUnit, textureRect.height / pixelsPerUnit};
        Vec2 c{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
        return {{c.x, c.y, 0}, {size.x * 0.5f, size.y * 0.5f, 0}};
    }
    bool sliced() const { return borderLeft + borderBottom + borderRight + borderTop > 0; }
};

// A named picture. One made with a painter is painted the first time its frame is asked for, that
// is when it is first drawn or measured: a scene that names a picture it keeps hidden (a popup, a
// card further along the carousel) pays nothing for it until it shows.
//
// A picture that can be painted again at a larger size (an emoji glyph) also gives a frame for the
// size it is shown at, so that a picture drawn large stays sharp: the frames of every size have
// the same bounds in the world, only more texels.
class Sprite {
public:
    using Painter = std::function<SpriteFrame()>;
    // Paints the picture `pixels` across (one of kLargerPixels).
    using LargerPainter = std::function<SpriteFrame(int pixels)>;
    // Half again as large each: a picture is never drawn at less than two thirds of its texels.
    static constexpr std::array<int, 6> kLargerPixels = {192, 256, 384, 512, 768, 1024};

    Sprite(std::string name, SpriteFrame frame) : name_(std::move(name)), frame_(std::move(frame)), painted_(true) {}
    Sprite(std::string name, Painter paint) : name_(std::move(name)), paint_(std::move(paint)) {}
    // `basePixels`: the size of the frame `paint` gives.
    Sprite(std::string name, Painter paint, LargerPainter larger, int basePixels)
        : name_(std::move(name)), paint_(std::move(paint)), larger_(std::move(larger)), basePixels_(basePixels) {}
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& name() const { return name_; }
    // Paints the picture first if it was not yet; safe on any thread.
    const SpriteFrame& frame() const {
        if (!painted_.load(std::memory_order_acquire)) Paint();
        return frame_;
    }
    bool painted() const { return painted_.load(std::memory_order_acquire); }
    // The frame for the picture shown `shownPixels` across on the screen: the smallest size at
    // least that large (the largest there is beyond it), painted when first asked for; frame()
    // for a picture with one size only or shown no larger than it. Safe on any thread.
    const SpriteFrame& FrameFor(float shownPixels) const;

private:
    void Paint() const {
        std::lock_guard lock(painting_);
        if (painted_.load(std::memory_order_relaxed)) return;  // another thread was first
        frame_ = paint_();
        painted_.store(true, std::memory_order_release);
    }

    std::string name_;
    Painter paint_;
    LargerPainter larger_;
    int basePixels_ = 0;
    mutable std::mutex painting_;
    mutable SpriteFrame frame_;
    mutable std::atomic<bool> painted_{false};
    mutable std::mutex paintingLarger_;
    mutable std::array<SpriteFrame, kLargerPixels.size()> largerFrames_;
    mutable std::array<bool, kLargerPixels.size()> largerPainted_{};
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace md
