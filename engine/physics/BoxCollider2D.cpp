// SPDX-License-Identifier: MIT
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/physics/PhysicsFields.h"

namespace md {

// Reads the box's fields and turns size and offset into one four-cornered convex piece. SetSize
// rebuilds the shape through ShapeChanged, but only when the value really differs.
void BoxCollider2D::Describe(TypeInfo<BoxCollider2D>& t) {
    DescribeCommon(t);
    t.field("size", &BoxCollider2D::size_);
}

void BoxCollider2D::SetSize(Vec2 size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::AppendShapes(Vec2 scale, std::vector<ConvexShape>& shapes) const {
    const Vec2 c = Vec2::Scale(offset(), scale);
    // Absolute values keep the corners counter-clockwise under a mirrored scale: size (2, 1) with
    // scale (-3, 1) gives half extents (3, 0.5).
    const Vec2 h{std::abs(size_.x * scale.x) * 0.5f, std::abs(size_.y * scale.y) * 0.5f};
    const Vec2 corners[] = {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
    shapes.push_back(ConvexShape::Polygon(corners));
}

}  // namespace md
