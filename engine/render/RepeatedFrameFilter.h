// SPDX-License-Identifier: MIT
#pragma once
// In front of a window's frames: notes each frame's drawing and passes on only what changed since
// the last frame shown. A frame that repeats the last one is not drawn at all; one in which a few
// pictures moved is drawn only within boxes around their old and new places, and the window keeps
// the rest of its picture. That is exact: every pixel's colour depends only on the calls that
// cover it, and a box is grown until it holds whole every picture drawn inside a mask that it
// touches, when the mask draws into a layer (SDL draws those, and a clipped stretch of SDL's may
// sample a picture a little differently from an unclipped one).
//
// Calls compare as FrameRecording says. A frame of another size, clear colour or sequence of call
// kinds, or with changes nearly everywhere, is drawn whole.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/FrameRecording.h"
#include "engine/render/Renderer.h"

namespace md {

class WindowSurface;

class RepeatedFrameFilter final : public Renderer {
public:
    explicit RepeatedFrameFilter(std::unique_ptr<WindowSurface> shown);
    ~RepeatedFrameFilter() override;

    int width() const override;
    int height() const override;
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void DrawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void BeginMask(Texture* maskTexture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void EndMask() override;
    // Between frames, the last frame shown.
    SDL_Surface* ReadPixels() override;
    SDL_Renderer* sdl() override;

    // The next frame is built and shown whole whatever it holds: the window lost its picture
    // (uncovered, resized).
    void ShowNextFrame();

private:
    using Kind = FrameRecording::Kind;
    using Call = FrameRecording::Call;

    // Where this frame differs from the last one shown, as boxes apart; nullopt when it is drawn whole.
    std::optional<std::vector<PixelBox>> ChangedBoxes() const;
    void Replay(const PixelBox& region);

    std::unique_ptr<WindowSurface> shown_;
    FrameRecording frame_, last_;
    bool inFrame_ = false;
    bool showNext_ = true;
};

}  // namespace md
