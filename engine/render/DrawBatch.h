// SPDX-License-Identifier: MIT
#pragma once
// Gathers triangles that share a texture and hands them to the renderer in one call: a frame
// full of fruit pieces cut from one atlas becomes a single draw.

#include <vector>

#include "engine/render/Renderer.h"

namespace md {

class DrawBatch {
public:
    explicit DrawBatch(Renderer& target) : target_(target) {}
    ~DrawBatch() { Flush(); }
    DrawBatch(const DrawBatch&) = delete;
    DrawBatch& operator=(const DrawBatch&) = delete;

    // Continues the run of `texture` (nullptr: plain colour), drawing what was gathered for another
    // texture first. Returns the index the next added vertex gets.
    int Use(Texture* texture);
    void AddVertex(Vec2 pixels, Color color, Vec2 uv) { vertices_.push_back({pixels, color, uv}); }
    // Indices as returned by Use plus the vertex's place after it.
    void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    // A quad, corners in order lower left, lower right, upper right, upper left.
    void AddQuad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color);

    void Flush();
    Renderer& target() { return target_; }

private:
    Renderer& target_;
    Texture* texture_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace md
