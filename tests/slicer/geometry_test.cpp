// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include "Coverage.h"
#include "engine/core/Log.h"
#include "games/fruitslice/slicer/SpriteCutter.h"
#include "tests/bench/TriangulationOutlines.h"
#include "tests/support/LoggedFaults.h"

namespace md {
// Readable failure messages for point lists.
void PrintTo(Vec2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace md

namespace {

using md::SpriteCutter;
using md::Vec2;
using Points = std::vector<Vec2>;
using Indices = std::vector<int>;

const Points kSquareCcw{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
// Starts at the same corner as kSquareCcw but walks the other way, so its signed area is -4 rather
// than 4.
const Points kSquareCw{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
// Listed counter-clockwise: the cross terms 0, 4, -2 and 0 add up to 2, which makes a signed area
// of 1. Index 3, (1, 1), is the reflex corner, and the notch opens to the left.
const Points kArrowHead{{0, 0}, {2, 1}, {0, 2}, {1, 1}};

// The 32-point outline that stands for a circle collider of radius r (listed clockwise).
Points CircleOutline(float r) {
    Points points;
    // Steps of pi/16 take 32 points once round. k = 0 gives (0, r) and k = 8 about (r, 0), so the
    // walk is clockwise and the signed area negative.
    for (int k = 0; k < 32; ++k)
        points.emplace_back(r * std::sin(k * md::kPi / 16), r * std::cos(k * md::kPi / 16));
    return points;
}

// The indices are not checked, so they must lie within points. Besides picking a triangle's
// corners, this serves to reorder a list by a permutation.
Points PointsAt(const Points& points, const Indices& indices) {
    Points picked;
    for (int i : indices) picked.push_back(points[i]);
    return picked;
}

// --- Areas ---------------------------------------------------------------------------------

struct AreaCase {
    // GoogleTest uses this as the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    Points points;
    // Compared with EXPECT_EQ, without tolerance, so a new case needs coordinates whose area comes
    // out exact in float.
    float signedArea;
    float unsignedArea;
};

class AreaTest : public testing::TestWithParam<AreaCase> {};

TEST_P(AreaTest, SignedAndUnsigned) {
    const AreaCase& c = GetParam();
    EXPECT_EQ(SpriteCutter::Area(c.points), c.signedArea);
    EXPECT_EQ(SpriteCutter::GetArea(c.points), c.unsignedArea);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, AreaTest,
    testing::Values(AreaCase{"UnitSquareCounterClockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f, 1.0f},
                    AreaCase{"UnitSquareClockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, -1.0f, 1.0f},
                    AreaCase{"ConcaveArrowHead", kArrowHead, 1.0f, 1.0f},
                    AreaCase{"TwoPoints", {{0, 0}, {3, 4}}, 0.0f, 0.0f},
                    AreaCase{"OnePoint", {{3, 4}}, 0.0f, 0.0f},
                    AreaCase{"NoPoints", {}, 0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Triangulation -------------------------------------------------------------------------

struct TriangulateCase {
    const char* name;
    Points points;
    Indices triangles;
};

class TriangulateTest : public testing::TestWithParam<TriangulateCase> {};

TEST_P(TriangulateTest, GivesTrianglesInOrder) {
    // The first corner and the order count, not just the set of triangles. For kSquareCcw the
    // search clips (3, 0, 1), which leaves 1, 2, 3 as the last ear; the list 3 0 1 1 2 3 read
    // backwards is 3 2 1 1 0 3. The reversal is also what turns the counter-clockwise ears
    // clockwise.
    EXPECT_EQ(SpriteCutter::Triangulate(GetParam().points), GetParam().triangles);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, TriangulateTest,
    testing::Values(TriangulateCase{"SquareCounterClockwise", kSquareCcw, {3, 2, 1, 1, 0, 3}},
                    TriangulateCase{"SquareClockwise", kSquareCw, {0, 1, 2, 2, 3, 0}},
                    TriangulateCase{"ConcaveArrowHead", kArrowHead, {3, 2, 1, 1, 0, 3}},
                    TriangulateCase{"Triangle", {{0, 0}, {1, 0}, {0, 1}}, {1, 0, 2}},
                    // Any strictly positive corner is an ear, however small.
                    TriangulateCase{"TinyTriangle", {{0, 0}, {1e-4f, 0}, {0, 1e-4f}}, {1, 0, 2}},
                    TriangulateCase{"FourIdenticalPoints", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, {}},
                    // Zero signed area, so walked in reverse; after one ear the rest turns the
                    // wrong way and holds nothing more. The ear comes back as in every finished
                    // list, clockwise.
                    TriangulateCase{"SelfCrossingBowtie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, {1, 2, 3}},
                    TriangulateCase{"CollinearPoints", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {}},
                    TriangulateCase{"TwoPoints", {{0, 0}, {1, 1}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriangulateCircle, ThirtyClockwiseTrianglesCoveringTheOutline) {
    const Points circle = CircleOutline(1.5f);
    const Indices triangles = SpriteCutter::Triangulate(circle);
    // Clipping an ear removes one corner and the last three corners are one triangle, so n corners
    // give n - 2 triangles: 32 - 2 = 30.
    ASSERT_EQ(triangles.size(), 30u * 3u);

    float covered = 0;
    for (size_t t = 0; t < triangles.size(); t += 3) {
        const float area = SpriteCutter::Area(PointsAt(circle, {triangles[t], triangles[t + 1], triangles[t + 2]}));
        EXPECT_LT(area, 0.0f) << "triangle " << t / 3 << " is not wound like the others";
        // Clockwise triangles have a negative area, so subtracting adds up their sizes. A triangle
        // wound the other way would fail above and also shrink the total.
        covered -= area;
    }
    EXPECT_NEAR(covered, SpriteCutter::GetArea(circle), 1e-4f);
}

// --- Outlines the ear search alone cannot finish -------------------------------------------
// A repeated point, a straight run of points or a place where the outline touches itself can
// leave no corner that passes as an ear; the rest of the outline is still covered.

struct AwkwardOutline {
    const char* name;
    Points points;
};

class TriangulateAwkwardOutline : public testing::TestWithParam<AwkwardOutline> {};

TEST_P(TriangulateAwkwardOutline, CoversTheWholeArea) {
    const Points& outline = GetParam().points;
    EXPECT_TRUE(md::test::CoversOutline(outline, SpriteCutter::Triangulate(outline)));
    // The ear search walks an outline of positive area as listed and other outlines backwards, so
    // both listings are tried to exercise both walks.
    Points reversed(outline.rbegin(), outline.rend());
    EXPECT_TRUE(md::test::CoversOutline(reversed, SpriteCutter::Triangulate(reversed))) << "listed clockwise";
}

// The lower half of the square kSquareCcw cut from (-1, 0) through its corner (1, 1), ordered as a
// line slice orders it: the corner comes twice, once as the cut's exit and once as a point on the line.
Points HalfCutThroughACorner() {
    // Needs a variable because ArrangeVertices sorts the very list it is given.
    Points half{{-1, 0}, {1, 1}, {-1, -1}, {1, -1}, {1, 1}};
    return SpriteCutter::ArrangeVertices(half);
}

// The touching outlines list the shared point twice, at positions 2 and 6 for the squares and 1
// and 4 for the triangles. In TipTouchingTheOppositeEdge, (2, 0) is listed once and lies in the
// middle of the edge from (0, 0) to (4, 0), so no two entries are equal there.
INSTANTIATE_TEST_SUITE_P(
    Outlines, TriangulateAwkwardOutline,
    testing::Values(
        AwkwardOutline{"SquareWithARepeatedCorner", {{-1, -1}, {1, -1}, {1, -1}, {1, 1}, {-1, 1}}},
        AwkwardOutline{"SquareWithEveryCornerTwice",
                       {{-1, -1}, {-1, -1}, {1, -1}, {1, -1}, {1, 1}, {1, 1}, {-1, 1}, {-1, 1}}},
        AwkwardOutline{"SquareWithStraightRuns",
                       {{-1, -1}, {-0.5f, -1}, {0, -1}, {0.5f, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}},
        AwkwardOutline{"NotchWithARepeatedTip", {{0, 0}, {4, 0}, {4, 4}, {2, 2}, {2, 2}, {0, 4}}},
        AwkwardOutline{"LShapeWithStraightRuns",
                       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 3}, {0, 3}, {0, 2}, {0, 1}}},
        AwkwardOutline{"TwoSquaresTouchingAtACorner", {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}},
        AwkwardOutline{"TwoTrianglesTouchingAtATip", {{0, 0}, {1, 1}, {2, 0}, {2, 2}, {1, 1}, {0, 2}}},
        AwkwardOutline{"TipTouchingTheOppositeEdge", {{0, 0}, {4, 0}, {4, 3}, {3, 3}, {2, 0}, {1, 3}, {0, 3}}},
        AwkwardOutline{"HalfCutThroughACorner", HalfCutThroughACorner()}),
    [](const auto& info) { return std::string(info.param.name); });

// Star-shaped outlines around the origin, some concave, then the same outlines with points
// repeated and with straight runs put into their edges, as cuts and scene authors make them.
TEST(TriangulateGeneratedOutlines, RepeatedPointsAndStraightRunsStillCoverTheWholeArea) {
    // A fixed seed gives the same outlines on each run with the same standard library, so a shape
    // number from a failure message can be looked up again.
    std::mt19937 generator(20261225);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int shape = 0; shape < 150; ++shape) {
        const int corners = 4 + shape % 9;
        Points star;
        for (int k = 0; k < corners; ++k) {
            // Each corner stays in the first 0.8 of its own sector, so the angles keep rising and
            // the outline does not cross itself. Neighbours are at most 1.8 sectors apart; with 4
            // corners that is 162 degrees, still under 180, which keeps the origin inside.
            const float angle = (k + 0.8f * unit(generator)) * 2 * md::kPi / corners;
            // Every third shape has its corners on the unit circle, up to the rounding below; the
            // others vary between 0.4 and 1.4, which makes notches possible.
            const float radius = shape % 3 == 0 ? 1.0f : 0.4f + unit(generator);
            // Multiples of 1/64, so that the midpoints and quarter points put in below lie exactly on the edges.
            star.emplace_back(std::round(radius * std::cos(angle) * 64) / 64, std::round(radius * std::sin(angle) * 64) / 64);
        }
        // The two bits of variant switch the additions: 0 leaves the star plain, 1 repeats points,
        // 2 adds straight runs and 3 does both.
        for (int variant = 0; variant < 4; ++variant) {
            Points outline;
            for (size_t k = 0; k < star.size(); ++k) {
                const Vec2 a = star[k], b = star[(k + 1) % star.size()];
                outline.push_back(a);
                if ((variant & 1) && unit(generator) < 0.5f) outline.push_back(a);  // a repeated point
                if ((variant & 2) && unit(generator) < 0.5f) {                     // a straight run
                    outline.push_back((a + b) * 0.5f);
                    // Lies three quarters of the way to b, after the midpoint, so the run goes
                    // forward without doubling back. From multiples of 1/64 it gives multiples of
                    // 1/256, which float holds exactly at this size.
                    if (unit(generator) < 0.5f) outline.push_back(a * 0.25f + b * 0.75f);
                }
            }
            SCOPED_TRACE("shape " + std::to_string(shape) + ", variant " + std::to_string(variant));
            ASSERT_TRUE(md::test::CoversOutline(outline, SpriteCutter::Triangulate(outline)));
        }
    }
}

// --- The quick ear search against the plain one ------------------------------------------

// Whether corner (u, v, w) of the first n entries of V is an ear, every other point going through
// the whole triangle test.
bool IsPlainEar(const Points& p, int u, int v, int w, int n, const Indices& V) {
    const Vec2 A = p[V[u]], B = p[V[v]], C = p[V[w]];
    // denorm_min is the smallest float above zero, so a corner that turns left by any amount
    // passes, while a straight or right-turning one fails. TinyTriangle's first corner has a cross
    // product of about 1e-8 and is still an ear.
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < std::numeric_limits<float>::denorm_min()) return false;
    // Corners are skipped by their position in V, not by their coordinates. A repeated point at
    // another position is therefore tested, and since InsideTriangle counts corners as inside, it
    // blocks the ear.
    for (int k = 0; k < n; ++k)
        if (k != u && k != v && k != w && SpriteCutter::InsideTriangle(A, B, C, p[V[k]])) return false;
    return true;
}

// Ear clipping step by step as the rules put it, the ears in the order found (not reversed); it
// stops where 2n attempts in a row find no ear.
Indices PlainEarSearch(const Points& p) {
    const int n = static_cast<int>(p.size());
    Indices found;
    if (n < 3) return found;
    Indices V(n);
    // The walk must be counter-clockwise, since IsPlainEar accepts left turns only. An area of
    // exactly zero takes the backward walk; for n = 4 that fills V with 3, 2, 1, 0.
    if (SpriteCutter::Area(p) > 0.0f)
        std::iota(V.begin(), V.end(), 0);
    else
        std::iota(V.rbegin(), V.rend(), 0);
    int nv = n, count = 2 * nv;
    // Starting at the last position makes the first corner tried the one at position 0, between
    // the last entry and entry 1. Starting elsewhere would find the ears in another order and
    // break the comparison with Triangulate.
    for (int v = nv - 1; nv > 2;) {
        // Ends the search when no ear turns up: with 4 corners left, 8 attempts may fail and the
        // ninth pass gives up, returning the ears found so far.
        if (count-- <= 0) return found;
        int u = v;
        if (u >= nv) u = 0;
        v = u + 1;
        if (v >= nv) v = 0;
        int w = v + 1;
        if (w >= nv) w = 0;
        if (IsPlainEar(p, u, v, w, nv, V)) {
            // Must come before the erase, which shifts the entries that v and w refer to.
            found.insert(found.end(), {V[u], V[v], V[w]});
            // After this v refers to the entry that was w, or to the end, where the next pass
            // wraps to 0. The next attempt thus starts from the far end of the clipped ear, not
            // from its near one.
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }
    return found;
}

// Outlines of every kind the cutter meets: circles anywhere and of any size (where rounding is
// coarse far from the origin), regular polygons of up to 64 corners, concave stars with and without
// repeated points, runs of points a hair's breadth off a straight line, so that points fall on and
// near ear diagonals, and the benchmark's outlines.
std::vector<Points> OutlinesOfEveryKind() {
    std::mt19937 generator(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Points> outlines;
    for (int shape = 0; shape < 600; ++shape) {
        const bool star = shape % 3 == 1, nearlyStraight = shape % 3 == 2;
        const int corners = star ? 4 + shape % 12 : 3 + shape % 62;
        const Vec2 centre{(unit(generator) - 0.5f) * (shape % 4 == 0 ? 2000.0f : 4.0f), (unit(generator) - 0.5f) * 4.0f};
        const float size = shape % 5 == 0 ? 1e-3f : 0.1f + 3 * unit(generator);
        Points outline;
        for (int k = 0; k < corners; ++k) {
            const float angle = k * 2 * md::kPi / corners;
            float radius = size;
            if (star) radius *= 0.1f + unit(generator);
            if (nearlyStraight && k % 4 != 0) radius *= 1 + 1e-6f * (unit(generator) - 0.5f);
            outline.push_back(centre + Vec2{radius * std::sin(angle), radius * std::cos(angle)});
        }
        if (star && shape % 2 == 0)  // repeated points, which count as inside any ear they are a corner of
            for (size_t k = outline.size(); k-- > 0;)
                if (unit(generator) < 0.3f) outline.insert(outline.begin() + k, outline[k]);
        if (shape % 7 == 0) std::reverse(outline.begin(), outline.end());
        if (nearlyStraight)  // points put onto the edges, give or take a rounding
            for (size_t k = outline.size(); k-- > 0;)
                outline.insert(outline.begin() + k + 1, (outline[k] + outline[(k + 1) % outline.size()]) * 0.5f);
        outlines.push_back(std::move(outline));
    }
    // And those the triangulation benchmark times.
    for (const auto& timed : md::bench::kTriangulationOutlines) outlines.push_back(timed.make());
    return outlines;
}

TEST(TriangulateQuickly, FindsTheEarsThePlainSearchFindsInItsOrder) {
    for (const Points& outline : OutlinesOfEveryKind()) {
        const Indices plain = PlainEarSearch(outline);
        Indices quick = SpriteCutter::Triangulate(outline);
        // The quick search reverses its list at the end, after finishing what the plain one
        // leaves; its ears therefore lead the list read backwards.
        std::reverse(quick.begin(), quick.end());
        // Must stand before the comparison below, which reads plain.size() entries from quick
        // without checking its end. The sizes may differ, because Triangulate goes on where the
        // plain search gives up.
        ASSERT_GE(quick.size(), plain.size()) << outline.size() << " points";
        ASSERT_TRUE(std::equal(plain.begin(), plain.end(), quick.begin())) << outline.size() << " points, first at " << outline[0].x;
    }
}

TEST(Snip, RejectsReflexCornersAndCornersHoldingAPoint) {
    const Indices order{0, 1, 2, 3};
    // The arrow head's corner at (1, 1) turns right.
    EXPECT_FALSE(SpriteCutter::Snip(kArrowHead, 2, 3, 0, 4, order));
    // At (0, 2), between (2, 1) and (1, 1), the cross product is -2 * 0 - 1 * -1 = 1, a left turn,
    // and the remaining point (0, 0) lies outside the triangle.
    EXPECT_TRUE(SpriteCutter::Snip(kArrowHead, 1, 2, 3, 4, order));
    // (1, 1) lies inside the corner at (0, 0); only the first three entries leave it out.
    const Points bigTriangleWithPoint{{0, 0}, {4, 0}, {0, 4}, {1, 1}};
    EXPECT_FALSE(SpriteCutter::Snip(bigTriangleWithPoint, 0, 1, 2, 4, order));
    EXPECT_TRUE(SpriteCutter::Snip(bigTriangleWithPoint, 0, 1, 2, 3, order));
}

// --- Box outlines for shattering -----------------------------------------------------------

struct BoxOutlineCase {
    int index;
    Points outline;  // for a box of size (2, 4)
};

class VectorArrayTest : public testing::TestWithParam<BoxOutlineCase> {};

TEST_P(VectorArrayTest, OutlineAndCutAlongSecondToFourthPoint) {
    const auto outline = SpriteCutter::VectorArray(GetParam().index, {2, 4});
    const Points points(outline.begin(), outline.end());
    EXPECT_EQ(points, GetParam().outline);
    // The two triangles share indices 1 and 3, so the cut runs from the second point to the
    // fourth, whatever the shape.
    EXPECT_EQ(SpriteCutter::Triangulate(points), (Indices{3, 2, 1, 1, 0, 3}));
}

// Index 1 is the outline of index 0 started one point earlier, and 3 relates to 2 in the same way.
// That moves the cut to the other diagonal: for index 0 it joins (1, -2) and (-1, 2), for index 1
// (-1, -2) and (1, 2).
INSTANTIATE_TEST_SUITE_P(
    Boxes, VectorArrayTest,
    testing::Values(BoxOutlineCase{0, {{-1, -2}, {1, -2}, {1, 2}, {-1, 2}}},
                    BoxOutlineCase{1, {{-1, 2}, {-1, -2}, {1, -2}, {1, 2}}},
                    BoxOutlineCase{2, {{0, -2.32f}, {1.16f, -0.4f}, {0, 2.32f}, {-1.16f, -0.4f}}},
                    BoxOutlineCase{3, {{-1.16f, -0.4f}, {0, -2.32f}, {1.16f, -0.4f}, {0, 2.32f}}}),
    [](const auto& info) { return "Index" + std::to_string(info.param.index); });

TEST(VectorArray, OtherIndicesGiveZeroPointsAndNoTriangles) {
    for (int index : {-1, 4, 100}) {
        const auto outline = SpriteCutter::VectorArray(index, {2, 4});
        const Points points(outline.begin(), outline.end());
        EXPECT_EQ(points, Points(4)) << "index " << index;
        // Four equal points have a cross product of 0 at each corner, so none is an ear.
        EXPECT_TRUE(SpriteCutter::Triangulate(points).empty()) << "index " << index;
    }
}

// --- Point tests ---------------------------------------------------------------------------

struct PointCase {
    const char* name;
    Vec2 point;
    bool inside;
};

class InsideTriangleTest : public testing::TestWithParam<PointCase> {};

TEST_P(InsideTriangleTest, EdgesAndCornersCountAsInside) {
    // The slanted edge is the line x + y = 2: (1, 1) lies on it and counts as inside, while (1.5,
    // 1.5) adds up to 3 and lies beyond.
    EXPECT_EQ(SpriteCutter::InsideTriangle({0, 0}, {2, 0}, {0, 2}, GetParam().point), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Points, InsideTriangleTest,
                         testing::Values(PointCase{"Interior", {0.5f, 0.5f}, true},
                                         PointCase{"OnBottomEdge", {1, 0}, true},
                                         PointCase{"OnSlantedEdge", {1, 1}, true},
                                         PointCase{"FirstCorner", {0, 0}, true},
                                         PointCase{"SecondCorner", {2, 0}, true},
                                         PointCase{"BeyondSlantedEdge", {1.5f, 1.5f}, false},
                                         PointCase{"LeftOfTriangle", {-0.1f, 0.5f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PolygonPointCase {
    const char* name;
    Points polygon;
    Vec2 point;
    bool inside;
};

class IsPointInsidePolygonTest : public testing::TestWithParam<PolygonPointCase> {};

TEST_P(IsPointInsidePolygonTest, ByWindingNumber) {
    EXPECT_EQ(SpriteCutter::IsPointInsidePolygon(GetParam().point, GetParam().polygon), GetParam().inside);
}

// At height 1 the arrow head spans only x from 1 to 2, so (1.5, 1) is inside and (0.5, 1) is in
// the notch, although both lie within its bounding box.
INSTANTIATE_TEST_SUITE_P(
    Points, IsPointInsidePolygonTest,
    testing::Values(PolygonPointCase{"CentreCounterClockwise", kSquareCcw, {0, 0}, true},
                    PolygonPointCase{"CentreClockwise", kSquareCw, {0, 0}, true},
                    PolygonPointCase{"FarOutsideCounterClockwise", kSquareCcw, {50, -20}, false},
                    PolygonPointCase{"FarOutsideClockwise", kSquareCw, {-50, 20}, false},
                    PolygonPointCase{"InArrowHead", kArrowHead, {1.5f, 1.0f}, true},
                    PolygonPointCase{"InArrowHeadNotch", kArrowHead, {0.5f, 1.0f}, false},
                    PolygonPointCase{"CircleCentre", CircleOutline(1), {0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Determinants, SideOfLine) {
    const Vec2 start{1, 1}, end{3, 2};
    // From start the line runs (2, 1) and the point lies at (0, 2), so the value is 2 * 2 - 1 * 0
    // = 4. The sign tells the side as seen looking from start to end.
    EXPECT_EQ(SpriteCutter::CalculateDeterminant2x3(start, end, {1, 3}), 4.0f);    // left
    EXPECT_EQ(SpriteCutter::CalculateDeterminant2x3(start, end, {3, 0}), -4.0f);   // right
    EXPECT_EQ(SpriteCutter::CalculateDeterminant2x3(start, end, {5, 3}), 0.0f);    // on the line
    EXPECT_EQ(SpriteCutter::CalculateDeterminant2x2({2, 3}, {5, 7}), -1.0f);
}

// --- Convexity and acceptance --------------------------------------------------------------

struct ConvexCase {
    const char* name;
    Points points;
    bool convex;
};

class IsConvexTest : public testing::TestWithParam<ConvexCase> {};

TEST_P(IsConvexTest, OnlyAChangeOfTurningFails) {
    EXPECT_EQ(SpriteCutter::IsConvex(GetParam().points), GetParam().convex);
}

// A notched outline: concave at (1, 1).
const Points kNotchFromStraightCorner{{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}, {-2, 0}};
// The same outline as above, listed from the turning corner (2, 0) instead of (0, 0), which lies
// on the straight run from (-2, 0) to (2, 0).
const Points kNotchFromTurningCorner{{2, 0}, {2, 2}, {1, 1}, {0, 2}, {-2, 0}, {0, 0}};

INSTANTIATE_TEST_SUITE_P(
    Outlines, IsConvexTest,
    testing::Values(ConvexCase{"SquareCounterClockwise", kSquareCcw, true},
                    ConvexCase{"SquareClockwise", kSquareCw, true},
                    ConvexCase{"ThreeCollinearPoints", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, true},
                    ConvexCase{"ArrowHead", kArrowHead, false},
                    ConvexCase{"NotchFromTurningCorner", kNotchFromTurningCorner, false},
                    ConvexCase{"NotchFromStraightCorner", kNotchFromStraightCorner, true},
                    ConvexCase{"Circle", CircleOutline(1), true},
                    ConvexCase{"TwoPoints", {{0, 0}, {1, 1}}, true},
                    ConvexCase{"OnePoint", {{1, 1}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct AcceptanceCase {
    const char* name;
    Points points;
    bool accepted;
    // The exact lines expected in the log, in order; empty for an accepted outline, which must log
    // nothing.
    std::vector<std::string> warnings;
};

class AreVerticesAcceptableTest : public testing::TestWithParam<AcceptanceCase> {
protected:
    void SetUp() override {
        md::Log::ResetForTests();
        md::Log::OpenSink("none");
        md::Log::StartCapture();
    }
    void TearDown() override {
        // The switch belongs to SpriteCutter as a whole, not to a test. Left off by
        // SilentWithoutDebugLogging, it would make later tests miss their warnings and OnByDefault
        // fail.
        SpriteCutter::SetDebugLoggingEnabled(true);
        md::Log::CloseSink();
        md::Log::ResetForTests();
    }
};

TEST_P(AreVerticesAcceptableTest, WarnsWhyWhileDebugLogging) {
    for (const std::string& line : GetParam().warnings) md::test::ExpectLoggedWarning(line);
    const AcceptanceCase& c = GetParam();
    EXPECT_EQ(SpriteCutter::AreVerticesAcceptable(c.points), c.accepted);
    EXPECT_EQ(md::Log::TakeCaptured(), c.warnings);
}

TEST_P(AreVerticesAcceptableTest, SilentWithoutDebugLogging) {
    SpriteCutter::SetDebugLoggingEnabled(false);
    EXPECT_EQ(SpriteCutter::AreVerticesAcceptable(GetParam().points), GetParam().accepted);
    EXPECT_TRUE(md::Log::TakeCaptured().empty());
}

// The limit is an area of 0.0001 and is itself accepted: 0.01 * 0.01 / 2 = 0.00005 fails, 1 *
// 0.0002 / 2 = 0.0001 passes. Collinear points have no area and are turned down for that, not for
// their shape.
INSTANTIATE_TEST_SUITE_P(
    Outlines, AreVerticesAcceptableTest,
    testing::Values(
        AcceptanceCase{"TwoPoints", {{0, 0}, {5, 5}}, false, {"Vertices rejected - insufficient vertices"}},
        AcceptanceCase{"AreaBelowMinimum", {{0, 0}, {0.01f, 0}, {0, 0.01f}}, false,
                       {"Vertices rejected - below minimum area"}},
        AcceptanceCase{"AreaAtMinimum", {{0, 0}, {1, 0}, {0, 0.0002f}}, true, {}},
        AcceptanceCase{"AreaAboveMinimum", {{0, 0}, {0.1f, 0}, {0, 0.02f}}, true, {}},
        AcceptanceCase{"Concave", kArrowHead, false, {"Vertices rejected - shape is not convex"}},
        AcceptanceCase{"CollinearPoints", {{0, 0}, {1, 0}, {2, 0}}, false,
                       {"Vertices rejected - below minimum area"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AreVerticesAcceptable, AtMinimumCaseSitsExactlyOnTheThreshold) {
    // Halving is exact in binary, and 0.0002f is exactly twice 0.0001f, so AreaAtMinimum tests
    // equality and not a value rounded to one side.
    EXPECT_EQ(SpriteCutter::GetArea({{0, 0}, {1, 0}, {0, 0.0002f}}), 0.0001f);
}

TEST(DebugLoggingEnabled, OnByDefault) { EXPECT_TRUE(SpriteCutter::DebugLoggingEnabled()); }

// --- Ordering a cut half into an outline ---------------------------------------------------

TEST(VectorComparer, ComparesByXOnly) {
    EXPECT_EQ(SpriteCutter::VectorComparer::Compare({2, 0}, {1, 9}), 1);
    EXPECT_EQ(SpriteCutter::VectorComparer::Compare({1, 9}, {2, 0}), -1);
    EXPECT_EQ(SpriteCutter::VectorComparer::Compare({1, -5}, {1, 5}), 0);
}

TEST(ArrangeVertices, SameOutlineFromEveryInputOrder) {
    const Points points{{0, 0}, {2, 0}, {1, 1}, {1, -1}};
    const Points outline{{0, 0}, {1, -1}, {2, 0}, {1, 1}};
    Indices order(points.size());
    // next_permutation stops after the last order in ascending sequence, so it must start from 0,
    // 1, 2, 3 to go through all 24.
    std::iota(order.begin(), order.end(), 0);
    do {
        Points input = PointsAt(points, order);
        EXPECT_EQ(SpriteCutter::ArrangeVertices(input), outline)
            << "from order " << order[0] << order[1] << order[2] << order[3];
        // Only x is compared, since (1, 1) and (1, -1) share theirs and may come in either order.
        EXPECT_TRUE(std::is_sorted(input.begin(), input.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; }))
            << "the given list is sorted by x";
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(ArrangeVertices, PointOnTheLineGoesToTheUpperSide) {
    Points input{{2, 0}, {1, 0}, {0, 0}, {1, -1}};
    // The outline runs from the leftmost point through those below the line between the two ends,
    // then back from the rightmost through the rest. (1, 0) lies on that line and so follows (2,
    // 0).
    EXPECT_EQ(SpriteCutter::ArrangeVertices(input), (Points{{0, 0}, {1, -1}, {2, 0}, {1, 0}}));
}

TEST(ArrangeVertices, FewerThanTwoPointsStayAsTheyAre) {
    Points none;
    EXPECT_TRUE(SpriteCutter::ArrangeVertices(none).empty());
    Points one{{3, 4}};
    EXPECT_EQ(SpriteCutter::ArrangeVertices(one), one);
}

TEST(ArrangeVertices, ConvexHalfBecomesCounterClockwiseOutline) {
    Points input{{3, 1}, {0, 0}, {1, 2}, {2, -1}, {4, 0}};
    const Points outline = SpriteCutter::ArrangeVertices(input);
    // The ends are (0, 0) and (4, 0). (2, -1) lies below and comes first; (3, 1) and (1, 2) lie
    // above and follow from right to left, giving a signed area of 6.5.
    EXPECT_EQ(outline, (Points{{0, 0}, {2, -1}, {4, 0}, {3, 1}, {1, 2}}));
    EXPECT_GT(SpriteCutter::Area(outline), 0.0f);
}

}  // namespace
