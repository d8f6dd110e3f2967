#pragma once
// Breaks 2D physics objects that show a sprite into physics pieces. The class has only
// class-level state and operations.

#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace md {

class SpriteCutter {
public:
    // --- Settings -------------------------------------------------------------------------

    // Gates the cutter's slice and vertex warnings; on by default.
    static bool DebugLoggingEnabled() { return s_DebugLoggingEnabled; }
    static void SetDebugLoggingEnabled(bool enabled) { s_DebugLoggingEnabled = enabled; }

    // --- Polygon geometry -----------------------------------------------------------------
    // Outlines are in an object's local coordinates. Everything is 32-bit float and follows a
    // fixed order of operations, so that results (which triangle comes first, which side of a
    // line a point falls on) are reproducible bit for bit.

    // Orders 2-vectors by x only; y is never looked at.
    struct VectorComparer {
        static int Compare(Vec2 a, Vec2 b);
    };

    // Signed area, positive for a counter-clockwise outline; 0 for no points.
    static float Area(const std::vector<Vec2>& points);
    // Unsigned area; 0 for fewer than two points.
    static float GetArea(const std::vector<Vec2>& points);

    // Ear clipping: three point indices per triangle, the whole list reversed at the end (last
    // ear first, each one clockwise). A convex outline of n points gives n - 2 triangles. When no
    // valid ear is left the search ends and the ears found so far come back unreversed.
    static std::vector<int> Triangulate(const std::vector<Vec2>& points);
    // Whether the corner (V[u], V[v], V[w]) is an ear of the first n entries of V.
    static bool Snip(const std::vector<Vec2>& points, int u, int v, int w, int n, const std::vector<int>& V);
    // Whether P lies in the counter-clockwise triangle ABC; its edges and corners count as inside.
    static bool InsideTriangle(Vec2 A, Vec2 B, Vec2 C, Vec2 P);

    // (end - start) x (point - start): positive when point lies left of the line start -> end.
    static float CalculateDeterminant2x3(Vec2 start, Vec2 end, Vec2 point);
    // a.x * b.y - a.y * b.x.
    static float CalculateDeterminant2x2(Vec2 a, Vec2 b);

    // True unless the outline changes its sense of turning; straight corners are accepted.
    static bool IsConvex(const std::vector<Vec2>& vertices);
    // Whether an outline may become a piece; warns why not while debug logging is on.
    static bool AreVerticesAcceptable(const std::vector<Vec2>& vertices);
    // Winding-number test.
    static bool IsPointInsidePolygon(Vec2 pos, const std::vector<Vec2>& points);
    // Sorts vertices by x in place and returns them as an outline: from the leftmost point along
    // the points below the line leftmost -> rightmost, then back along those on or above it.
    static std::vector<Vec2> ArrangeVertices(std::vector<Vec2>& vertices);

    // Shatter outline of a box collider of the given size. Its triangulation always cuts along
    // the line from its second to its fourth point, so the box splits along the swipe direction:
    // i = 0 and 1 the two diagonals, 2 horizontal, 3 vertical. Any other i gives four zero
    // points, which make no triangles.
    static std::array<Vec2, 4> VectorArray(int i, Vec2 boxSize);

private:
    // --- Class-level state ----------------------------------------------------------------

    inline static bool s_DebugLoggingEnabled = true;
    // While false, outlines and cut halves must be convex.
    inline static bool s_AllowConvexSlicing = false;
};

}  // namespace md
