// SPDX-License-Identifier: MIT
// The cutter's 2D polygon geometry. Every expression keeps the order of its terms: pieces and
// their triangles must come out the same, bit for bit, on every run.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <span>

#include "engine/core/Log.h"
#include "games/fruitslice/slicer/SpriteCutter.h"

namespace md {

namespace {

// Fewer points than this make no outline.
constexpr size_t kMinOutlinePoints = 3;
// Smaller cut halves are thrown away.
constexpr float kMinAcceptableArea = 0.0001f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

void WarnIfLogging(std::string_view message) {
    if (SpriteCutter::DebugLoggingEnabled()) Log::Warning(message);
}

// Twice the signed area of the corner (a, b, c), as the ear test works it out.
float Corner(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Four points at once. Each lane goes through exactly the operations of the one-point test, in
// the same order, so it rounds and decides as that test would.
constexpr int kLanes = 4;
using Lanes = float __attribute__((vector_size(kLanes * sizeof(float))));
using IntLanes = int __attribute__((vector_size(kLanes * sizeof(int))));

template <class L, class T>
L LoadLanes(const T* from) {
    L lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

bool AnyLane(IntLanes flags) {
    std::uint64_t halves[2];
    std::memcpy(halves, &flags, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// A counter-clockwise walk round an outline, shrinking as ears are cut off, and turning: the corner
// to test next is always its first three points. It lies in rows of its own (x, y, and the place
// in the first walk of each point), so that the ear test reads the other points four at a time
// and in one run. Turning moves the first point to the end; cutting an ear drops the second.
// Both only write one place, and the rows are moved back to their start when their end is
// near: they have room for the walk twice, and a few lanes more. Those lanes just past the end
// have no x (not a number), so that the last four read hold nothing inside any triangle.
class OutlineWalk {
public:
    // The walk of the points `order` names, turned so that it starts at order[first].
    void Assign(const std::vector<Vec2>& points, std::span<const int> order, int first) {
        order_.assign(order.begin(), order.end());
        size_ = static_cast<int>(order.size());
        start_ = 0;
        const size_t room = 2 * order.size() + kLanes;
        x_.resize(room);
        y_.resize(room);
        place_.resize(room);
        for (int k = 0, place = first; k < size_; ++k, place = place + 1 == size_ ? 0 : place + 1) {
            place_[k] = place;
            x_[k] = points[order_[place]].x;
            y_[k] = points[order_[place]].y;
        }
        std::fill_n(x_.begin() + size_, kLanes, kNoPoint);
    }
    int size() const { return size_; }
    // The outline point at the walk's k-th place from its start.
    int Index(int k) const { return order_[place_[start_ + k]]; }

    // Whether the first corner is an ear, as Snip decides it.
    bool FirstCornerIsEar() const {
        const Vec2 A = At(0), B = At(1), C = At(2);
        if (Corner(A, B, C) < std::numeric_limits<float>::denorm_min()) return false;
        return !AnyInside(A, B, C, start_ + 3, start_ + size_);
    }
    // The next corner to test starts at the second point.
    void Turn() { MoveFirstTo(start_ + size_); }
    // The first corner's middle point goes; the next corner starts at its third.
    void CutFirstEar() {
        MoveFirstTo(start_ + 1);
        --size_;
        Turn();
    }

    // The outline points left, in the order of the first walk.
    std::vector<int> Rest() const {
        int least = 0;
        for (int k = 1; k < size_; ++k)
            if (place_[start_ + k] < place_[start_ + least]) least = k;
        std::vector<int> rest;
        for (int k = 0; k < size_; ++k) rest.push_back(Index((least + k) % size_));
        return rest;
    }

private:
    Vec2 At(int k) const { return {x_[start_ + k], y_[start_ + k]}; }

    static constexpr float kNoPoint = std::numeric_limits<float>::quiet_NaN();

    // Keeps the lanes past the end free of points.
    void MoveFirstTo(int slot) {
        x_[slot] = x_[start_];
        y_[slot] = y_[start_];
        place_[slot] = place_[start_];
        ++start_;
        if (start_ + size_ + kLanes < static_cast<int>(x_.size())) {
            x_[start_ + size_ + kLanes - 1] = kNoPoint;
            return;
        }
        for (auto* row : {&x_, &y_}) std::copy(row->begin() + start_, row->begin() + start_ + size_, row->begin());
        std::copy(place_.begin() + start_, place_.begin() + start_ + size_, place_.begin());
        start_ = 0;
        std::fill_n(x_.begin() + size_, kLanes, kNoPoint);
    }

    // Whether a point of the slots [from, to) lies in the triangle ABC, four points at a time, each
    // lane going through InsideTriangle's steps as that test does. Most points lie beyond the side
    // C -> A (the new diagonal), its first: that side alone rules out most fours before the other
    // two are worked out.
    bool AnyInside(Vec2 A, Vec2 B, Vec2 C, int from, int to) const {
        const Vec2 a = C - B, b = A - C, c = B - A;
        for (int k = from; k < to; k += kLanes) {
            const Lanes px = LoadLanes<Lanes>(&x_[k]), py = LoadLanes<Lanes>(&y_[k]);
            const IntLanes beforeDiagonal = b.x * (py - C.y) - b.y * (px - C.x) >= Lanes{};
            if (!AnyLane(beforeDiagonal)) continue;
            const IntLanes inside = beforeDiagonal & (a.x * (py - B.y) - a.y * (px - B.x) >= Lanes{}) &
                                    (c.x * (py - A.y) - c.y * (px - A.x) >= Lanes{});
            if (AnyLane(inside)) return true;
        }
        return false;
    }

    std::vector<int> order_;
    int size_ = 0;
    int start_ = 0;  // the slot of the walk's first point
    std::vector<float> x_, y_;
    std::vector<int> place_;  // in order_
};

// Splits a counter-clockwise walk round an outline into loops at every point it passes twice (an
// outline touching itself, a point repeated), so that no loop holds a point twice. A loop of fewer
// than three points has no area.
std::vector<std::vector<int>> LoopsWithoutRepeatedPoints(const std::vector<Vec2>& points, std::span<const int> walk) {
    std::vector<std::vector<int>> loops;
    std::vector<int> chain;
    for (int index : walk) {
        const auto again = std::find_if(chain.begin(), chain.end(), [&](int i) { return points[i] == points[index]; });
        if (again == chain.end()) {
            chain.push_back(index);
            continue;
        }
        loops.emplace_back(again, chain.end());
        chain.erase(again + 1, chain.end());
    }
    loops.push_back(std::move(chain));
    return loops;
}

// The corner at entry v of a loop, and its two neighbours.
struct LoopCorner {
    Vec2 A, B, C;
    LoopCorner(const std::vector<Vec2>& points, const std::vector<int>& loop, int v) {
        const int n = static_cast<int>(loop.size());
        A = points[loop[(v + n - 1) % n]], B = points[loop[v]], C = points[loop[(v + 1) % n]];
    }
    float Area2() const { return Corner(A, B, C); }
    // Whether P lies inside, off the edges and corners.
    bool HoldsStrictly(Vec2 P) const {
        return Cross(C - B, P - B) > 0.0f && Cross(A - C, P - C) > 0.0f && Cross(B - A, P - A) > 0.0f;
    }
};

// Which corner of a loop (counter-clockwise, no point twice) to clip next: one without area (a
// straight run, a fold) holds nothing; then a proper ear; then a left turn that holds no other
// point strictly inside, as where the loop touches one of its own edges; and last, should rounding
// leave none of those, the corner of least area.
int NextCornerToClip(const std::vector<Vec2>& points, const std::vector<int>& loop) {
    const int n = static_cast<int>(loop.size());
    for (int v = 0; v < n; ++v)
        if (LoopCorner(points, loop, v).Area2() == 0.0f) return v;
    for (int v = 0; v < n; ++v)
        if (SpriteCutter::Snip(points, (v + n - 1) % n, v, (v + 1) % n, n, loop)) return v;
    for (int v = 0; v < n; ++v) {
        const LoopCorner corner(points, loop, v);
        if (corner.Area2() > 0.0f &&
            std::none_of(loop.begin(), loop.end(), [&](int k) { return corner.HoldsStrictly(points[k]); }))
            return v;
    }
    int least = 0;
    for (int v = 1; v < n; ++v)
        if (std::abs(LoopCorner(points, loop, v).Area2()) < std::abs(LoopCorner(points, loop, least).Area2())) least = v;
    return least;
}

// Clips a loop down to triangles, appended to `indices` as the ear search appends them; a corner
// that does not turn left leaves no triangle.
void ClipLoop(const std::vector<Vec2>& points, std::vector<int>& loop, std::vector<int>& indices) {
    while (loop.size() > 2) {
        const int n = static_cast<int>(loop.size());
        const int v = NextCornerToClip(points, loop);
        if (LoopCorner(points, loop, v).Area2() > 0.0f) {
            indices.push_back(loop[(v + n - 1) % n]);
            indices.push_back(loop[v]);
            indices.push_back(loop[(v + 1) % n]);
        }
        loop.erase(loop.begin() + v);
    }
}

// The rest of an outline on which the ear search found no ear: each loop of it is clipped on its
// own. A loop that runs clockwise (a hole joined to the outline) holds no area of its own.
void FinishOutline(const std::vector<Vec2>& points, std::span<const int> rest, std::vector<int>& indices) {
    for (std::vector<int>& loop : LoopsWithoutRepeatedPoints(points, rest)) {
        if (loop.size() < kMinOutlinePoints) continue;
        std::vector<Vec2> corners;
        for (int i : loop) corners.push_back(points[i]);
        if (SpriteCutter::Area(corners) > 0.0f) ClipLoop(points, loop, indices);
    }
}

}  // namespace

int SpriteCutter::VectorComparer::Compare(Vec2 a, Vec2 b) {
    if (a.x > b.x) return 1;
    if (a.x < b.x) return -1;
    return 0;
}

float SpriteCutter::Area(const std::vector<Vec2>& points) {
    const size_t n = points.size();
    float area = 0.0f;
    for (size_t r = n - 1, q = 0; q < n; r = q++) area += points[r].x * points[q].y - points[q].x * points[r].y;
    return area * 0.5f;
}

float SpriteCutter::GetArea(const std::vector<Vec2>& points) {
    const size_t n = points.size();
    // A point has no area, and the sum below would read past its end.
    if (n < 2) return 0.0f;
    float area = points[0].y * (points[n - 1].x - points[1].x);
    for (size_t i = 1; i < n; ++i) area += points[i].y * (points[i - 1].x - points[(i + 1) % n].x);
    return std::abs(area * 0.5f);
}

std::vector<int> SpriteCutter::Triangulate(const std::vector<Vec2>& points) {
    const int n = static_cast<int>(points.size());
    std::vector<int> indices;
    if (n < static_cast<int>(kMinOutlinePoints)) return indices;

    // The walk runs counter-clockwise, whichever way the points are listed, and its first corner
    // is the one at its last point. Its memory is kept for the next outline: a shatter
    // triangulates one in every frame a fruit is touched.
    thread_local std::vector<int> order;
    order.resize(static_cast<size_t>(n));
    if (Area(points) > 0.0f)
        std::iota(order.begin(), order.end(), 0);
    else
        std::iota(order.rbegin(), order.rend(), 0);
    thread_local OutlineWalk walk;
    walk.Assign(points, order, n - 1);

    indices.reserve(3 * static_cast<size_t>(n - 2));
    int count = 2 * n;  // attempts left before the outline counts as having no ear
    while (walk.size() > 2) {
        if (count-- <= 0) {
            // No ear left, though the outline is not done: a repeated point, a straight run or a
            // place where it touches itself blocks every corner. The rest is finished another way.
            FinishOutline(points, walk.Rest(), indices);
            break;
        }
        if (walk.FirstCornerIsEar()) {
            indices.push_back(walk.Index(0));
            indices.push_back(walk.Index(1));
            indices.push_back(walk.Index(2));
            walk.CutFirstEar();
            count = 2 * walk.size();
        } else {
            walk.Turn();
        }
    }
    std::reverse(indices.begin(), indices.end());
    return indices;
}

bool SpriteCutter::Snip(const std::vector<Vec2>& points, int u, int v, int w, int n, const std::vector<int>& V) {
    if (v != (u + 1) % n || w != (v + 1) % n) return false;
    OutlineWalk walk;
    walk.Assign(points, std::span<const int>(V.data(), static_cast<size_t>(n)), u);
    return walk.FirstCornerIsEar();
}

bool SpriteCutter::InsideTriangle(Vec2 A, Vec2 B, Vec2 C, Vec2 P) {
    const Vec2 a = C - B;
    const Vec2 b = A - C;
    const Vec2 c = B - A;
    // The side C -> A first: in ear clipping that is the new diagonal, beyond which most points lie.
    return Cross(b, P - C) >= 0.0f && Cross(a, P - B) >= 0.0f && Cross(c, P - A) >= 0.0f;
}

float SpriteCutter::CalculateDeterminant2x3(Vec2 start, Vec2 end, Vec2 point) {
    return start.x * end.y + end.x * point.y + start.y * point.x - start.y * end.x - end.y * point.x -
           start.x * point.y;
}

float SpriteCutter::CalculateDeterminant2x2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

bool SpriteCutter::IsConvex(const std::vector<Vec2>& vertices) {
    const size_t n = vertices.size();
    // Too few points to turn at all; the corners below would read past the end.
    if (n < kMinOutlinePoints) return true;
    // The turn at the first point sets the sense; a straight first corner accepts any outline.
    const float reference = Cross(vertices[0] - vertices[n - 1], vertices[1] - vertices[0]);
    for (size_t i = 1; i + 1 < n; ++i) {
        const float turn = Cross(vertices[i] - vertices[i - 1], vertices[i + 1] - vertices[i]);
        if (reference * turn < 0.0f) return false;
    }
    const float lastTurn = Cross(vertices[n - 1] - vertices[n - 2], vertices[0] - vertices[n - 1]);
    return reference * lastTurn >= 0.0f;
}

bool SpriteCutter::AreVerticesAcceptable(const std::vector<Vec2>& vertices) {
    if (vertices.size() < kMinOutlinePoints) {
        WarnIfLogging("Vertices rejected - insufficient vertices");
        return false;
    }
    if (GetArea(vertices) < kMinAcceptableArea) {
        WarnIfLogging("Vertices rejected - below minimum area");
        return false;
    }
    if (s_AllowConvexSlicing) return true;
    if (IsConvex(vertices)) return true;
    WarnIfLogging("Vertices rejected - shape is not convex");
    return false;
}

bool SpriteCutter::IsPointInsidePolygon(Vec2 pos, const std::vector<Vec2>& points) {
    const size_t n = points.size();
    int winding = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % n];
        const float side = (b.x - a.x) * (pos.y - a.y) - (pos.x - a.x) * (b.y - a.y);
        if (a.y <= pos.y) {
            if (b.y > pos.y && side > 0.0f) ++winding;  // upward crossing with pos on its left
        } else if (b.y <= pos.y && side < 0.0f) {
            --winding;  // downward crossing with pos on its right
        }
    }
    return winding != 0;
}

std::vector<Vec2> SpriteCutter::ArrangeVertices(std::vector<Vec2>& vertices) {
    std::sort(vertices.begin(), vertices.end(),
              [](Vec2 a, Vec2 b) { return VectorComparer::Compare(a, b) < 0; });
    const size_t n = vertices.size();
    // Nothing to arrange, and the walk below needs a first and a last point.
    if (n < 2) return vertices;

    const Vec2 first = vertices[0];
    const Vec2 last = vertices[n - 1];
    std::vector<Vec2> result(n);
    result[0] = first;
    size_t left = 1;
    size_t right = n - 1;
    for (size_t i = 1; i + 1 < n; ++i) {
        if (CalculateDeterminant2x3(first, last, vertices[i]) >= 0.0f)
            result[right--] = vertices[i];
        else
            result[left++] = vertices[i];
    }
    result[left] = last;
    return result;
}

std::array<Vec2, 4> SpriteCutter::VectorArray(int i, Vec2 boxSize) {
    const float w = boxSize.x;
    const float h = boxSize.y;
    switch (i) {
        case 0: return {{{-0.5f * w, -0.5f * h}, {0.5f * w, -0.5f * h}, {0.5f * w, 0.5f * h}, {-0.5f * w, 0.5f * h}}};
        case 1: return {{{-0.5f * w, 0.5f * h}, {-0.5f * w, -0.5f * h}, {0.5f * w, -0.5f * h}, {0.5f * w, 0.5f * h}}};
        case 2:
            return {{{0.0f, -0.58f * h}, {0.58f * w, -0.1f * h}, {0.0f, 0.58f * h}, {-0.58f * w, -0.1f * h}}};
        case 3:
            return {{{-0.58f * w, -0.1f * h}, {0.0f, -0.58f * h}, {0.58f * w, -0.1f * h}, {0.0f, 0.58f * h}}};
        default: return {};
    }
}

}  // namespace md
