// SPDX-License-Identifier: MIT
#include "engine/physics/PolygonCollider2D.h"

#include <string>

#include "engine/physics/PhysicsFields.h"

namespace md {

// Stores the outlines of a polygon collider and turns them into convex pieces on request. The
// outlines stay as they were given, without offset or scale, and AppendShapes applies both when
// shapes are built. Each change to the stored paths ends in ShapeChanged.
void PolygonCollider2D::Describe(TypeInfo<PolygonCollider2D>& t) {
    DescribeCommon(t);
    // A scene file gives one outline; copies keep every path.
    t.field(
        "points",
        [](PolygonCollider2D& c, const nlohmann::json& j, const LoadContext& ctx) {
            std::vector<Vec2> points;
            Codec<std::vector<Vec2>>::Read(j, points, ctx);
            c.SetPoints(std::move(points));
        },
        [](const PolygonCollider2D& from, PolygonCollider2D& to, const CopyMap&) {
            to.paths_ = from.paths_;
            to.ShapeChanged();
        });
}

const std::vector<Vec2>& PolygonCollider2D::points() const {
    // A static empty list gives the returned reference something that outlives the call.
    static const std::vector<Vec2> none;
    return paths_.empty() ? none : paths_.front();
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    paths_.clear();
    paths_.push_back(std::move(points));
    ShapeChanged();
}

void PolygonCollider2D::SetPathCount(int count) {
    // A negative count becomes 0; cast to size_t it would ask for a huge list.
    paths_.resize(count > 0 ? static_cast<size_t>(count) : 0);
    ShapeChanged();
}

void PolygonCollider2D::CheckIndex(int index) const {
    if (index < 0 || index >= pathCount())
        throw SceneError("\"" + gameObject().path() + "\": polygon collider has no path " + std::to_string(index) +
                         " (it has " + std::to_string(pathCount()) + ")");
}

// The reference points into paths_, so it does not survive SetPoints or the removal of that path.
const std::vector<Vec2>& PolygonCollider2D::GetPath(int index) const {
    CheckIndex(index);
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    CheckIndex(index);
    paths_[static_cast<size_t>(index)] = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::AppendShapes(Vec2 scale, std::vector<ConvexShape>& shapes) const {
    // Kept between calls: shapes are rebuilt often.
    thread_local std::vector<Vec2> placed;
    for (const auto& path : paths_) {
        placed.clear();
        // The offset is added before scaling and so grows with the object: point (1, 0), offset
        // (1, 0) and scale (2, 2) give (4, 0).
        for (Vec2 p : path) placed.push_back(Vec2::Scale(p + offset(), scale));
        SplitIntoConvexPiecesInPlace(placed, shapes);
    }
}

}  // namespace md
