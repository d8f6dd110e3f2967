// SPDX-License-Identifier: MIT
#include "engine/render/MaskShape.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace md {
namespace {

// Twice the signed area of triangle a, b, p: its sign tells on which side of the line a-b the
// point lies, and 0 means on the line. For (0,0), (4,0), (0,2) it is 4 * 2 - 0 = 8, an area of 4.
float Cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Coordinates outside the picture take the nearest edge texel. The surface needs at least one
// pixel and four bytes per pixel with alpha last.
uint8_t AlphaAt(const SDL_Surface* s, int x, int y) {
    x = std::clamp(x, 0, s->w - 1);
    y = std::clamp(y, 0, s->h - 1);
    return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
}

// Bilinear alpha at texture coordinates (v down), 0..1.
float SampleAlpha(const SDL_Surface* s, Vec2 uv) {
    if (!s) return 1;
    // Texel centres lie at halves, hence the shift. In a picture 4 wide, u = 0.5 gives fx = 1.5,
    // an even blend of texels 1 and 2.
    const float fx = uv.x * s->w - 0.5f, fy = uv.y * s->h - 0.5f;
    // Floor, not a plain cast, because fx is -0.5 at u = 0: floor gives texel -1 with weight 0.5,
    // and clamping makes both neighbours texel 0.
    const int x = static_cast<int>(std::floor(fx)), y = static_cast<int>(std::floor(fy));
    const float tx = fx - x, ty = fy - y;
    const float top = LerpUnclamped(AlphaAt(s, x, y), AlphaAt(s, x + 1, y), tx);
    const float bottom = LerpUnclamped(AlphaAt(s, x, y + 1), AlphaAt(s, x + 1, y + 1), tx);
    return LerpUnclamped(top, bottom, ty) / 255.0f;
}

// Starts inside out, so the first point added sets both corners.
struct Box2 {
    Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    void Add(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
};

// Every texel bilinear sampling can reach inside the box of texture coordinates is opaque.
bool OpaqueTexels(const SDL_Surface* s, Box2 uv) {
    // The low end is the left texel of the lowest sample, the high end the right neighbour of the
    // highest. With width 4 and u from 0.25 to 0.5, that is texels 0 to 2.
    const int x0 = std::max(0, static_cast<int>(std::floor(uv.min.x * s->w - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(uv.min.y * s->h - 0.5f)));
    const int x1 = std::min(s->w - 1, static_cast<int>(std::floor(uv.max.x * s->w + 0.5f)));
    const int y1 = std::min(s->h - 1, static_cast<int>(std::floor(uv.max.y * s->h + 0.5f)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (AlphaAt(s, x, y) != 255) return false;
    return true;
}

}  // namespace

PixelBox PixelBox::Intersect(const PixelBox& o) const {
    PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // Boxes that miss each other would give negative sizes: 0..4 and 6..9 meet as 6..4, which is
    // collapsed to 6..6.
    if (r.empty()) r.x1 = r.x0, r.y1 = r.y0;
    return r;
}

std::vector<int> TriangleIndices(size_t vertexCount, std::span<const int> indices) {
    std::vector<int> out;
    if (indices.empty()) {
        // One or two vertices left over are dropped: 7 vertices give 6 indices.
        out.resize(vertexCount - vertexCount % 3);
        for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int>(i);
        return out;
    }
    const auto valid = [&](int i) { return i >= 0 && static_cast<size_t>(i) < vertexCount; };
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        if (valid(indices[t]) && valid(indices[t + 1]) && valid(indices[t + 2]))
            out.insert(out.end(), {indices[t], indices[t + 1], indices[t + 2]});
    return out;
}

// Indices are used unchecked, so each must name an existing vertex, as those from TriangleIndices
// do. Edges at 2.4 and 5.6 round to 2 and 6, which takes in pixels 2 to 5 with centres 2.5 to 5.5.
PixelBox BoundingPixels(std::span<const MaskVertex> vertices, std::span<const int> indices, int width, int height) {
    Box2 b;
    for (int i : indices) b.Add(vertices[i].position);
    // Without triangles the box is still inside out at 1e30, far beyond what an int can hold, so
    // this leaves before the rounding.
    if (indices.empty()) return {};
    // A pixel belongs to the box when its centre does.
    PixelBox box{static_cast<int>(std::lround(b.min.x)), static_cast<int>(std::lround(b.min.y)),
                 static_cast<int>(std::lround(b.max.x)), static_cast<int>(std::lround(b.max.y))};
    return box.Intersect({0, 0, width, height});
}

bool IsOpaqueRectangle(const SDL_Surface* picture, std::span<const MaskVertex> vertices, std::span<const int> indices) {
    Box2 bounds;
    float area = 0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const MaskVertex &a = vertices[indices[t]], &b = vertices[indices[t + 1]], &c = vertices[indices[t + 2]];
        bounds.Add(a.position), bounds.Add(b.position), bounds.Add(c.position);
        // The absolute value lets both windings add up. Two halves of a 10 x 4 rectangle give 20 +
        // 20 = 40, the area of the box; one half alone gives 20 and fails the test at the end.
        area += std::fabs(Cross(a.position, b.position, c.position)) * 0.5f;
        if (picture) {
            Box2 uv;
            uv.Add(a.uv), uv.Add(b.uv), uv.Add(c.uv);
            // The box of texture coordinates is larger than the triangle, so a clear texel just
            // outside the triangle can also give false.
            if (!OpaqueTexels(picture, uv)) return false;
        }
    }
    const float boxArea = (bounds.max.x - bounds.min.x) * (bounds.max.y - bounds.min.y);
    // The check for no indices is needed by itself: the untouched bounds have two negative sides,
    // whose product is positive.
    if (indices.empty() || boxArea <= 0) return false;
    // Triangles that do not overlap tile their box exactly when their areas add up to it.
    return std::fabs(area - boxArea) <= boxArea * 1e-3f + 1e-3f;
}

void RasterizeCoverage(const SDL_Surface* picture, std::span<const MaskVertex> vertices, std::span<const int> indices,
                       const PixelBox& box, std::vector<float>& coverage) {
    coverage.assign(static_cast<size_t>(std::max(0, box.width())) * std::max(0, box.height()), 0.0f);
    if (box.empty()) return;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const MaskVertex &a = vertices[indices[t]], &b = vertices[indices[t + 1]], &c = vertices[indices[t + 2]];
        const float area2 = Cross(a.position, b.position, c.position);
        // A triangle with next to no area covers nothing worth drawing and would make the division
        // below blow up.
        if (std::fabs(area2) < 1e-6f) continue;
        Box2 tb;
        tb.Add(a.position), tb.Add(b.position), tb.Add(c.position);
        const PixelBox pixels = box.Intersect({static_cast<int>(std::floor(tb.min.x)), static_cast<int>(std::floor(tb.min.y)),
                                               static_cast<int>(std::ceil(tb.max.x)), static_cast<int>(std::ceil(tb.max.y))});
        // Dividing by the signed area turns the weights positive inside for either winding. For
        // (0,0), (4,0), (0,4) and the centre (0.5, 0.5), area2 is 16 and the weights are 12/16,
        // 2/16 and 2/16.
        const float inv = 1.0f / area2;
        for (int y = pixels.y0; y < pixels.y1; ++y)
            for (int x = pixels.x0; x < pixels.x1; ++x) {
                const Vec2 p{x + 0.5f, y + 0.5f};
                // Barycentric weights; all of them lie in 0..1 inside, whichever way the triangle winds.
                const float wa = Cross(b.position, c.position, p) * inv, wb = Cross(c.position, a.position, p) * inv;
                const float wc = 1.0f - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                const Vec2 uv = a.uv * wa + b.uv * wb + c.uv * wc;
                // Coverage is indexed from the box's corner, not the target's: in a box 8 wide
                // starting at (10, 5), pixel (12, 6) is entry 1 * 8 + 2 = 10.
                float& cov = coverage[static_cast<size_t>(y - box.y0) * box.width() + (x - box.x0)];
                // A centre on an edge shared by two triangles can pass for both; taking the larger
                // value keeps it from counting twice.
                cov = std::max(cov, SampleAlpha(picture, uv));
            }
    }
}

}  // namespace md
