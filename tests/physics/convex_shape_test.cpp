// SPDX-License-Identifier: MIT
#include "engine/physics/ConvexShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

namespace md {
namespace {

// Checks that SplitIntoConvexPieces cuts an outline into small convex polygons that together cover
// exactly its area. Ring and Star generate outlines, while the other helpers judge the pieces from
// their points alone. The sign of this cross product carries those checks: positive means a left
// turn, or a point to the left of an edge, which is the inner side of a counter-clockwise polygon.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Looks at the turn at each corner, wrapping past the end. The small tolerance lets straight
// corners and rounding through; points all on one line would pass the loop as well, so the area
// test is what rejects them.
bool IsConvexCcw(std::span<const Vec2> p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (Cross(b - a, c - b) < -1e-6f) return false;
    }
    return SignedArea(p) > 0;
}

// A point is inside a piece when it lies left of or on every edge, so borders count as inside.
// This holds just for counter-clockwise convex pieces.
bool InsideAny(const std::vector<ConvexShape>& pieces, Vec2 q) {
    for (const ConvexShape& piece : pieces) {
        const std::span<const Vec2> p = piece.points();
        bool inside = true;
        for (size_t i = 0; i < p.size() && inside; ++i) inside = Cross(p[(i + 1) % p.size()] - p[i], q - p[i]) >= 0;
        if (inside) return true;
    }
    return false;
}

std::vector<Vec2> Ring(int n, float r, bool clockwise) {
    std::vector<Vec2> points;
    for (int k = 0; k < n; ++k) {
        float a = (clockwise ? -1.0f : 1.0f) * k * 2 * kPi / n;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

// Even points are tips at radius 1 and odd ones notches at radius 0.4. Star(5) gives ten points 36
// degrees apart, starting with a tip at (1, 0).
std::vector<Vec2> Star(int tips) {
    std::vector<Vec2> points;
    for (int k = 0; k < 2 * tips; ++k) {
        float r = k % 2 ? 0.4f : 1.0f, a = k * kPi / tips;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

TEST(SplitIntoConvexPieces, CoversTheOutlineWithCounterClockwiseConvexPiecesOfAtMostEightPoints) {
    const struct {
        const char* name;
        std::vector<Vec2> outline;
    } cases[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}},
        {"square listed clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {"8-point ring", Ring(8, 1, false)},
        {"32-point ring, clockwise", Ring(32, 1, true)},
        {"33-point ring", Ring(33, 2, false)},
        {"arrow head", {{0, 0}, {2, 1}, {0, 2}, {1, 1}}},
        {"five-pointed star", Star(5)},
        {"L shape with a point on a straight side", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 1}}},
    };
    for (const auto& c : cases) {
        auto pieces = SplitIntoConvexPieces(c.outline);
        ASSERT_FALSE(pieces.empty()) << c.name;
        float area = 0;
        for (const ConvexShape& piece : pieces) {
            EXPECT_GE(piece.points().size(), 3u) << c.name;
            EXPECT_LE(piece.points().size(), kMaxPolygonPoints) << c.name;
            EXPECT_TRUE(IsConvexCcw(piece.points())) << c.name;
            area += SignedArea(piece.points());
        }
        // Gaps would make the sum too small and overlaps too large. The outline's own area needs
        // abs because a clockwise listing gives a negative one.
        EXPECT_NEAR(area, std::abs(SignedArea(c.outline)), 1e-5f) << c.name;
    }
}

TEST(SplitIntoConvexPieces, KeepsAConvexOutlineWholeWhenItFits) {
    EXPECT_EQ(SplitIntoConvexPieces(Ring(8, 1, false)).size(), 1u);
    // A fan over 32 points has 30 triangles, and a piece of 8 points holds 6 of them: 30 / 6 = 5.
    EXPECT_EQ(SplitIntoConvexPieces(Ring(32, 1, false)).size(), 5u);  // five fans from the first point
    // With at most 3 points a piece, a hexagon falls into 6 - 2 = 4 triangles.
    EXPECT_EQ(SplitIntoConvexPieces(Ring(6, 1, false), 3).size(), 4u);
}

TEST(SplitIntoConvexPieces, LeavesTheNotchesOfAConcaveOutlineOutside) {
    auto pieces = SplitIntoConvexPieces(Star(5));
    EXPECT_TRUE(InsideAny(pieces, {0, 0}));
    EXPECT_TRUE(InsideAny(pieces, {0.9f, 0}));
    // Between two tips, beyond the inner radius.
    float a = kPi / 5;
    // The notch at this angle lies at radius 0.4, so 0.6 is outside the star, though its convex
    // hull would contain it.
    EXPECT_FALSE(InsideAny(pieces, {0.6f * std::cos(a), 0.6f * std::sin(a)}));
}

TEST(SplitIntoConvexPieces, GivesNothingForOutlinesWithoutArea) {
    // No points, too few, all on one line, and one point repeated: each must give an empty result
    // rather than a flat piece.
    const std::vector<std::vector<Vec2>> cases = {
        {},
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}},
        {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
    };
    for (const auto& outline : cases) EXPECT_TRUE(SplitIntoConvexPieces(outline).empty()) << outline.size();
}

TEST(SplitIntoConvexPieces, DropsRepeatedPoints) {
    // One repeat is in the middle and the other closes the loop by naming the first point again;
    // six points become the square's four.
    auto pieces = SplitIntoConvexPieces(std::vector<Vec2>{{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].points().size(), 4u);
}

}  // namespace
}  // namespace md
