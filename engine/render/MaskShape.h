// SPDX-License-Identifier: MIT
#pragma once
// The shape of a mask on the CPU: whether it is simply an opaque axis-aligned rectangle (then a
// clip rectangle does the whole job), and otherwise how much of each pixel it covers.
//
// Everything here works in drawing-target space: pixels with y pointing down and texture
// coordinates with v pointing down, already clamped to 0..1.

#include <span>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace md {

struct MaskVertex {
    Vec2 position;  // target pixels, y down
    Vec2 uv;        // 0..1, v down
};

// Integer pixel box: pixels x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelBox Intersect(const PixelBox& o) const;
};

// The pixels whose centres the triangles' bounding box holds, within 0..width x 0..height.
PixelBox BoundingPixels(std::span<const MaskVertex> vertices, std::span<const int> indices, int width, int height);

// True when the triangles exactly tile their bounding box and the picture (the surface's alpha,
// nullptr meaning none: fully opaque) is opaque wherever they sample it.
bool IsOpaqueRectangle(const SDL_Surface* picture, std::span<const MaskVertex> vertices, std::span<const int> indices);

// For every pixel of `box` (row by row), the picture's alpha where a triangle covers the pixel's
// centre, else 0. Where triangles overlap the larger alpha counts.
void RasterizeCoverage(const SDL_Surface* picture, std::span<const MaskVertex> vertices, std::span<const int> indices,
                       const PixelBox& box, std::vector<float>& coverage);

// The triangles as index triples: `indices` when given (triples naming a missing vertex left out),
// else the vertices taken three by three.
std::vector<int> TriangleIndices(size_t vertexCount, std::span<const int> indices);

}  // namespace md
