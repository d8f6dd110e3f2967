#pragma once
// What a 2D collider hands the physics world: convex pieces in the body's frame (world units,
// the object's world scale applied). The world turns each piece into one physics shape.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace md {

struct ConvexShape {
    enum class Kind { Polygon, Circle };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  // polygon: counter-clockwise, convex
    Vec2 center;               // circle
    float radius = 0;          // circle

    static ConvexShape Polygon(std::vector<Vec2> points) { return {Kind::Polygon, std::move(points), {}, 0}; }
    static ConvexShape Circle(Vec2 center, float radius) { return {Kind::Circle, {}, center, radius}; }
};

// The most points one physics polygon may have.
constexpr size_t kMaxPolygonPoints = 8;

// Signed area of an outline: positive when it runs counter-clockwise.
float SignedArea(std::span<const Vec2> outline);

// Splits a simple outline, listed in either turning sense, into convex pieces of at most
// `maxPoints` points, each counter-clockwise. A convex outline is fanned from its first point;
// a concave one is ear-clipped into triangles. Repeated points are dropped first; what is left of
// an outline that has no area (all points on a line) gives no pieces.
std::vector<std::vector<Vec2>> SplitIntoConvexPieces(std::span<const Vec2> outline, size_t maxPoints = kMaxPolygonPoints);
// The same for an outline the caller no longer needs: its memory becomes the first piece's.
std::vector<std::vector<Vec2>> SplitIntoConvexPieces(std::vector<Vec2>&& outline, size_t maxPoints = kMaxPolygonPoints);

}  // namespace md
