// SPDX-License-Identifier: MIT
#pragma once
// A collider made of one or more outlines (paths) in the object's frame, shifted by `offset`.
// Any simple outline is accepted, in either turning sense and concave too: the physics world
// gets it in convex pieces.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace md {

class PolygonCollider2D final : public Collider2D {
public:
    static void Describe(TypeInfo<PolygonCollider2D>& t);

    // The first outline (empty when there is none).
    const std::vector<Vec2>& points() const;
    // Replaces every outline by this one.
    void SetPoints(std::vector<Vec2> points);

    int pathCount() const { return static_cast<int>(paths_.size()); }
    // Grows with empty outlines or drops the last ones.
    void SetPathCount(int count);
    // A path index outside 0 .. pathCount - 1 is a fault of the caller (SceneError).
    const std::vector<Vec2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vec2> points);

    void AppendShapes(Vec2 scale, std::vector<ConvexShape>& shapes) const override;

private:
    void CheckIndex(int index) const;
    // Broken fruit make many one-outline colliders at once: the list of outlines is a small block.
    std::vector<std::vector<Vec2>, SmallBlockAllocator<std::vector<Vec2>>> paths_;
};

}  // namespace md
