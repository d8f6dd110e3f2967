// SPDX-License-Identifier: MIT
#pragma once
// The outline the cutter breaks an object along, in the object's local coordinates, taken from
// its first polygon, box or circle collider (in that order), with that collider's surface.
// Box and circle outlines ignore the collider's offset.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace md {

class SceneObject;
struct PhysicsMaterial2D;

struct ColliderOutline {
    std::vector<Vec2> points;
    std::shared_ptr<PhysicsMaterial2D> material;
};

// Line slices cut a box along its diamond, whose corners lie beyond the box's edges.
std::optional<ColliderOutline> SliceOutline(const SceneObject& object);
// Shatters split a box along the swipe direction `vectorIndex` (see SpriteCutter::VectorArray).
std::optional<ColliderOutline> ShatterOutline(const SceneObject& object, int vectorIndex);

}  // namespace md
