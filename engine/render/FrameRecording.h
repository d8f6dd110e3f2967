// SPDX-License-Identifier: MIT
#pragma once
// A frame's drawing calls as they were made: to draw again later (within a box, say) or to
// compare with another frame's. Two calls are the same when they are of the same kind, with the
// same vertices and indices, on the same texture with the same content stamp.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace md {

class FrameRecording {
public:
    enum class Kind : uint8_t { Triangles, BeginMask, EndMask };
    struct Call {
        Kind kind;
        Texture* texture;
        uint64_t stamp;  // the texture's content stamp when it was drawn
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    };

    // Starts a new frame of this size and clear colour, forgetting the calls of the last.
    void Begin(Color clear, int width, int height);
    void Add(Kind kind, Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);

    Color clear() const { return clear_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Call>& calls() const { return calls_; }
    std::span<const Vertex> VerticesOf(const Call& c) const { return std::span(vertices_).subspan(c.firstVertex, c.vertexCount); }
    std::span<const int> IndicesOf(const Call& c) const { return std::span(indices_).subspan(c.firstIndex, c.indexCount); }

    // The calls made again on `target`, between its own BeginFrame and EndFrame.
    void ReplayCalls(Renderer& target) const;
    // Where this frame first differs from `other`, in words; nullopt when the two are the same.
    // Only this frame's textures are named: those of an older frame may be gone.
    std::optional<std::string> FirstDifference(const FrameRecording& other) const;

private:
    Color clear_;
    int width_ = 0, height_ = 0;
    std::vector<Call> calls_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

// A renderer that only records what is drawn on it, at a size it is given.
class RecordingRenderer final : public Renderer {
public:
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    const FrameRecording& frame() const { return frame_; }

    int width() const override { return width_; }
    int height() const override { return height_; }
    void BeginFrame(Color clear) override { frame_.Begin(clear, width_, height_); }
    void EndFrame() override {}
    void DrawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override {
        frame_.Add(FrameRecording::Kind::Triangles, texture, vertices, indices);
    }
    void BeginMask(Texture* maskTexture, std::span<const Vertex> vertices, std::span<const int> indices) override {
        frame_.Add(FrameRecording::Kind::BeginMask, maskTexture, vertices, indices);
    }
    void EndMask() override { frame_.Add(FrameRecording::Kind::EndMask, nullptr, {}, {}); }
    SDL_Surface* ReadPixels() override { return nullptr; }
    SDL_Renderer* sdl() override { return nullptr; }

private:
    int width_ = 1, height_ = 1;
    FrameRecording frame_;
};

}  // namespace md
