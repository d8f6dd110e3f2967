// SPDX-License-Identifier: MIT
#include "engine/render/DrawBatch.h"

namespace md {

// Collects vertices and indices for one texture and sends them to the renderer when the texture
// changes, on Flush or on destruction. Use must come before the vertices it serves, because its
// result is the base of their indices.
int DrawBatch::Use(Texture* texture) {
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    return static_cast<int>(vertices_.size());
}

void DrawBatch::AddQuad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color) {
    const int base = Use(texture);
    for (int i = 0; i < 4; ++i) AddVertex(corners[i], color, uvs[i]);
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

void DrawBatch::Flush() {
    if (!indices_.empty()) target_.DrawTriangles(texture_, vertices_, indices_);
    vertices_.clear();
    indices_.clear();
}

}  // namespace md
