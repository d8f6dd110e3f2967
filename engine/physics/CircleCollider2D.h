// SPDX-License-Identifier: MIT
#pragma once
// A circle collider of `radius` around `offset`. Under a non-uniform scale the circle takes the
// larger of the two scale factors.

#include "engine/physics/Collider2D.h"

namespace md {

class CircleCollider2D final : public Collider2D {
public:
    static void Describe(TypeInfo<CircleCollider2D>& t);

    float radius() const { return radius_; }
    void SetRadius(float radius);

    void AppendShapes(Vec2 scale, std::vector<ConvexShape>& shapes) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace md
