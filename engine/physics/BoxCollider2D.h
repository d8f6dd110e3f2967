// SPDX-License-Identifier: MIT
#pragma once
// A rectangle collider, `size` wide and high, centred on `offset` in the object's frame.

#include "engine/physics/Collider2D.h"

namespace md {

class BoxCollider2D final : public Collider2D {
public:
    static void Describe(TypeInfo<BoxCollider2D>& t);

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

    void AppendShapes(Vec2 scale, std::vector<ConvexShape>& shapes) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace md
