// SPDX-License-Identifier: MIT
#pragma once
// Whether a triangulation covers its outline: the triangles' areas add up to the outline's, and
// a grid of sample points finds every point inside the outline in exactly one triangle and every
// point outside in none. Points close to an edge are not sampled, where rounding may go either way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "games/fruitslice/slicer/SpriteCutter.h"

namespace md::test {

namespace coverage {

// Distance from p to the segment ab, in doubles.
inline double DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

inline double Cross(Vec2 a, Vec2 b, Vec2 p) {
    return (double(b.x) - a.x) * (double(p.y) - a.y) - (double(b.y) - a.y) * (double(p.x) - a.x);
}

// Inside the triangle, in either turning sense, off its edges.
inline bool InTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    const double d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

}  // namespace coverage

inline ::testing::AssertionResult CoversOutline(const std::vector<Vec2>& outline, const std::vector<int>& triangles) {
    using namespace coverage;
    if (triangles.size() % 3 != 0) return ::testing::AssertionFailure() << triangles.size() << " indices";
    for (int i : triangles)
        if (i < 0 || i >= static_cast<int>(outline.size())) return ::testing::AssertionFailure() << "index " << i;

    double covered = 0;
    for (size_t t = 0; t < triangles.size(); t += 3)
        covered += std::abs(SpriteCutter::Area({outline[triangles[t]], outline[triangles[t + 1]], outline[triangles[t + 2]]}));
    const double area = std::abs(SpriteCutter::Area(outline));
    if (std::abs(covered - area) > 1e-4 * std::max(area, 1e-3))
        return ::testing::AssertionFailure() << "the triangles cover " << covered << " of an area of " << area;

    Vec2 low = outline[0], high = outline[0];
    for (Vec2 p : outline) low = {std::min(low.x, p.x), std::min(low.y, p.y)}, high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    const double size = std::max(high.x - low.x, high.y - low.y);
    const double margin = 1e-3 * size;
    constexpr int kSteps = 40;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            // Off the grid lines a little, so that samples do not line up with straight edges.
            const Vec2 p{static_cast<float>(low.x + (high.x - low.x) * (i + 0.37) / (kSteps + 1)),
                         static_cast<float>(low.y + (high.y - low.y) * (j + 0.61) / (kSteps + 1))};
            bool nearEdge = false;
            for (size_t k = 0; k < outline.size() && !nearEdge; ++k)
                nearEdge = DistanceToSegment(p, outline[k], outline[(k + 1) % outline.size()]) < margin;
            for (size_t t = 0; t < triangles.size() && !nearEdge; t += 3)
                for (int e = 0; e < 3 && !nearEdge; ++e)
                    nearEdge = DistanceToSegment(p, outline[triangles[t + e]], outline[triangles[t + (e + 1) % 3]]) < margin;
            if (nearEdge) continue;
            int in = 0;
            for (size_t t = 0; t < triangles.size(); t += 3)
                in += InTriangle(outline[triangles[t]], outline[triangles[t + 1]], outline[triangles[t + 2]], p);
            const int want = SpriteCutter::IsPointInsidePolygon(p, outline) ? 1 : 0;
            if (in != want)
                return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") lies in " << in
                                                     << " triangles, not " << want;
        }
    return ::testing::AssertionSuccess();
}

}  // namespace md::test
