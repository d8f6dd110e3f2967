// SPDX-License-Identifier: MIT
#pragma once
// Triangles of one user-interface graphic, in the object's local rectangle space (canvas units)
// until the drawer moves them to the screen.

#include <vector>

#include "engine/render/Renderer.h"

namespace md {

struct UiMesh {
    Texture* texture = nullptr;  // nullptr: plain colour
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void Clear() {
        texture = nullptr;
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    // A quad from `min` to `max` with texture coordinates from `uvMin` to `uvMax`.
    void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({{min.x, min.y}, color, {uvMin.x, uvMin.y}});
        vertices.push_back({{max.x, min.y}, color, {uvMax.x, uvMin.y}});
        vertices.push_back({{max.x, max.y}, color, {uvMax.x, uvMax.y}});
        vertices.push_back({{min.x, max.y}, color, {uvMin.x, uvMax.y}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
};

}  // namespace md
