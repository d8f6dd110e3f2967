// SPDX-License-Identifier: MIT
#include "games/fruitslice/slicer/ColliderOutline.h"

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "games/fruitslice/slicer/SpriteCutter.h"

namespace md {

namespace {

// Turns an object's collider into the corner points the cutter works along. SliceOutline and
// ShatterOutline share OutlineOf and differ just in the function they pass to turn a box's size
// into points. Polygon points are taken as they are, and an object with none of the three
// colliders gives an empty optional, which callers have to check.
constexpr int kCirclePoints = 32;
// How far the box diamond's corners reach, as a share of the box's size.
constexpr float kDiamondReach = 0.58f;

std::vector<Vec2> CirclePoints(float r) {
    std::vector<Vec2> points;
    points.reserve(kCirclePoints);
    for (int k = 0; k < kCirclePoints; ++k) {
        // A step of pi/16 closes the circle after 32 points, so this divisor and kCirclePoints
        // must change together. Point 0 is (0, r) and point 8 is (r, 0).
        const float angle = static_cast<float>(k) * kPi / 16.0f;
        points.emplace_back(r * std::sin(angle), r * std::cos(angle));
    }
    return points;
}

// Corners run from the bottom through right, top and left. A box of 2 by 1 gives (0, -0.58),
// (1.16, 0), (0, 0.58) and (-1.16, 0), while its right edge is at 1.
std::vector<Vec2> BoxDiamond(Vec2 size) {
    const float w = size.x, h = size.y;
    return {{0.0f, -kDiamondReach * h}, {kDiamondReach * w, 0.0f}, {0.0f, kDiamondReach * h}, {-kDiamondReach * w, 0.0f}};
}

template <class BoxPoints>
std::optional<ColliderOutline> OutlineOf(const SceneObject& object, BoxPoints boxPoints) {
    if (const auto* polygon = object.GetComponent<PolygonCollider2D>()) return ColliderOutline{polygon->points(), polygon->sharedMaterial()};
    if (const auto* box = object.GetComponent<BoxCollider2D>()) return ColliderOutline{boxPoints(box->size()), box->sharedMaterial()};
    if (const auto* circle = object.GetComponent<CircleCollider2D>())
        return ColliderOutline{CirclePoints(circle->radius()), circle->sharedMaterial()};
    return std::nullopt;
}

}  // namespace

std::optional<ColliderOutline> SliceOutline(const SceneObject& object) { return OutlineOf(object, BoxDiamond); }

std::optional<ColliderOutline> ShatterOutline(const SceneObject& object, int vectorIndex) {
    return OutlineOf(object, [vectorIndex](Vec2 size) {
        const auto corners = SpriteCutter::VectorArray(vectorIndex, size);
        return std::vector<Vec2>(corners.begin(), corners.end());
    });
}

}  // namespace md
