// SPDX-License-Identifier: MIT
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsFields.h"

namespace md {

// Reads the circle's fields and produces a single circle piece, scaling the centre per axis but
// the radius by one factor. SetRadius rebuilds only on a real change.
void CircleCollider2D::Describe(TypeInfo<CircleCollider2D>& t) {
    DescribeCommon(t);
    t.field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::AppendShapes(Vec2 scale, std::vector<ConvexShape>& shapes) const {
    // Radius 0.5 under scale (2, -3) becomes 1.5; the sign of a mirrored axis is ignored.
    const float r = radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
    shapes.push_back(ConvexShape::Circle(Vec2::Scale(offset(), scale), r));
}

}  // namespace md
