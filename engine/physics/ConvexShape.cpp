// SPDX-License-Identifier: MIT
#include "engine/physics/ConvexShape.h"

#include <algorithm>
#include <cassert>

namespace md {
namespace {

// Cuts an outline into convex pieces small enough for the physics engine. The outline is cleaned
// of repeats, turned counter-clockwise and then either fanned or ear-clipped. That order matters:
// the convexity test and the ear search both read a positive turn as an outward corner, which
// holds only for a counter-clockwise outline.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Turn at b on the way a -> b -> c: positive for a left (counter-clockwise) turn.
float Turn(Vec2 a, Vec2 b, Vec2 c) { return Cross(b - a, c - b); }

// Points on an edge count as inside: such a point would make the ear's diagonal touch the outline.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // The triangle must be counter-clockwise; EarClip makes sure of it by testing the turn first.
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Compacts in place: kept never passes i, so no unread point is overwritten. The closing loop then
// drops end points that repeat the first, since the outline is closed.
void DropRepeats(std::vector<Vec2>& points) {
    constexpr float kSame = 1e-12f;  // squared distance below which two points are one
    size_t kept = 0;
    for (size_t i = 0; i < points.size(); ++i)
        if (kept == 0 || (points[i] - points[kept - 1]).SqrLength() > kSame) points[kept++] = points[i];
    points.resize(kept);
    while (points.size() > 1 && (points.front() - points.back()).SqrLength() <= kSame) points.pop_back();
}

// The neighbours of point i on a closed outline of n points (the hot loops avoid a division).
size_t After(size_t i, size_t n) { return i + 1 == n ? 0 : i + 1; }
// Tests for zero first, because i - 1 would wrap around in an unsigned type.
size_t Before(size_t i, size_t n) { return i == 0 ? n - 1 : i - 1; }

// Straight corners (turn 0) are accepted. Left turns alone prove convexity only because the
// outline does not cross itself.
bool IsConvexCcw(std::span<const Vec2> p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        if (Turn(p[Before(i, n)], p[i], p[After(i, n)]) < 0) return false;
    return true;
}

// Pieces of a convex outline: fans from its first point, each as large as allowed.
void Fan(std::span<const Vec2> p, size_t maxPoints, std::vector<ConvexShape>& pieces) {
    if (p.size() <= maxPoints) {
        pieces.push_back(ConvexShape::Polygon(p));
        return;
    }
    std::array<Vec2, kMaxPolygonPoints> piece;
    piece[0] = p[0];
    for (size_t k = 1; k + 1 < p.size();) {
        // Each piece holds p[0] plus at most maxPoints - 1 others. With 10 points and a limit of
        // 8, the first piece takes 0 and 1 to 7, the second 0 and 7 to 9.
        const size_t last = std::min(k + maxPoints - 2, p.size() - 1);
        std::copy(p.begin() + static_cast<std::ptrdiff_t>(k), p.begin() + static_cast<std::ptrdiff_t>(last) + 1, piece.begin() + 1);
        pieces.push_back(ConvexShape::Polygon(std::span(piece).first(last - k + 2)));
        // The next piece starts at the last point of this one, so the two share an edge and leave
        // no gap.
        k = last;
    }
}

// The ring holds indices of the points still uncut. Each round removes exactly one, by an ear or
// by the fallback, so the loop ends and n points give at most n - 2 triangles.
void EarClip(const std::vector<Vec2>& p, std::vector<ConvexShape>& pieces) {
    std::vector<size_t> ring(p.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    auto add = [&](Vec2 a, Vec2 b, Vec2 c) {
        const Vec2 corners[] = {a, b, c};
        pieces.push_back(ConvexShape::Polygon(corners));
    };
    while (ring.size() > 3) {
        const size_t m = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            size_t prev = (i + m - 1) % m, next = (i + 1) % m;
            Vec2 a = p[ring[prev]], b = p[ring[i]], c = p[ring[next]];
            // A right turn or straight corner cannot be an ear.
            if (Turn(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t k = 0; k < m && empty; ++k) {
                if (k == prev || k == i || k == next) continue;
                Vec2 q = p[ring[k]];
                // Where the outline touches itself, another ring entry may equal a corner; counted
                // as inside, it would block a valid ear.
                if (q == a || q == b || q == c) continue;
                empty = !InsideTriangle(q, a, b, c);
            }
            if (!empty) continue;
            add(a, b, c);
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (clipped) continue;
        // No ear: the flattest corner (a point on a straight stretch, usually) goes instead.
        size_t flattest = 0;
        float least = -1;
        for (size_t i = 0; i < m; ++i) {
            float t = std::abs(Turn(p[ring[(i + m - 1) % m]], p[ring[i]], p[ring[(i + 1) % m]]));
            if (least < 0 || t < least) {
                least = t;
                flattest = i;
            }
        }
        // This corner leaves without adding a piece.
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(flattest));
    }
    if (Turn(p[ring[0]], p[ring[1]], p[ring[2]]) > 0) add(p[ring[0]], p[ring[1]], p[ring[2]]);
}

}  // namespace

float SignedArea(std::span<const Vec2> outline) {
    const size_t n = outline.size();
    float twice = 0;
    // The unit square from (0, 0) sums to 0 + 1 + 1 + 0 = 2, hence area 1.
    for (size_t i = 0; i < n; ++i) twice += Cross(outline[i], outline[After(i, n)]);
    return twice * 0.5f;
}

ConvexShape ConvexShape::Polygon(std::span<const Vec2> points) {
    assert(points.size() <= kMaxPolygonPoints);
    ConvexShape shape;
    // With asserts compiled out, points beyond the limit are dropped instead of overrunning the
    // array.
    shape.count_ = std::min(points.size(), kMaxPolygonPoints);
    std::copy_n(points.begin(), shape.count_, shape.corners_.begin());
    return shape;
}

ConvexShape ConvexShape::Circle(Vec2 center, float radius) {
    ConvexShape shape;
    shape.kind = Kind::Circle;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

void SplitIntoConvexPiecesInPlace(std::vector<Vec2>& p, std::vector<ConvexShape>& pieces, size_t maxPoints) {
    maxPoints = std::min(maxPoints, kMaxPolygonPoints);
    DropRepeats(p);
    // Checked after the repeats are gone, since they can leave fewer than three points.
    if (p.size() < 3 || maxPoints < 3) return;
    const float area = SignedArea(p);
    if (area == 0) return;
    if (area < 0) std::reverse(p.begin(), p.end());
    if (IsConvexCcw(p)) Fan(p, maxPoints, pieces);
    else EarClip(p, pieces);
}

std::vector<ConvexShape> SplitIntoConvexPieces(std::span<const Vec2> outline, size_t maxPoints) {
    std::vector<Vec2> copy(outline.begin(), outline.end());
    std::vector<ConvexShape> pieces;
    SplitIntoConvexPiecesInPlace(copy, pieces, maxPoints);
    return pieces;
}

}  // namespace md
