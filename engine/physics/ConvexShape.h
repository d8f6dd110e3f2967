// SPDX-License-Identifier: MIT
#pragma once
// What a 2D collider hands the physics world: convex pieces in the body's frame (world units,
// the object's world scale applied). The world turns each piece into one physics shape.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace md {

// The most points one physics polygon may have.
constexpr size_t kMaxPolygonPoints = 8;

struct ConvexShape {
    enum class Kind { Polygon, Circle };
    Kind kind = Kind::Polygon;
    Vec2 center;       // circle
    float radius = 0;  // circle

    // Polygon: counter-clockwise and convex. A piece is small, so its points live in place.
    std::span<const Vec2> points() const { return {corners_.data(), count_}; }

    // A polygon of at most kMaxPolygonPoints points: larger outlines are split first.
    static ConvexShape Polygon(std::span<const Vec2> points);
    static ConvexShape Circle(Vec2 center, float radius);

private:
    std::array<Vec2, kMaxPolygonPoints> corners_{};
    size_t count_ = 0;
};

// Signed area of an outline: positive when it runs counter-clockwise.
float SignedArea(std::span<const Vec2> outline);

// Splits a simple outline, listed in either turning sense, into convex pieces of at most
// `maxPoints` points (no more than kMaxPolygonPoints), each counter-clockwise, and appends them to
// `pieces`. A convex outline is fanned from its first point; a concave one is ear-clipped into
// triangles. Repeated points are dropped first; what is left of an outline that has no area (all
// points on a line) gives no pieces. The outline itself is the working copy: it is changed.
void SplitIntoConvexPiecesInPlace(std::vector<Vec2>& outline, std::vector<ConvexShape>& pieces,
                                  size_t maxPoints = kMaxPolygonPoints);
// The same for an outline left as it is, returning the pieces.
std::vector<ConvexShape> SplitIntoConvexPieces(std::span<const Vec2> outline, size_t maxPoints = kMaxPolygonPoints);

}  // namespace md
