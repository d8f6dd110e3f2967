// SPDX-License-Identifier: MIT
#pragma once
// Base of the 2D colliders. A collider gives its object a shape in the one 2D physics world:
// with a RigidBody2D on the same object the shape moves with that body; without one it is a static
// shape that follows the object's transform. Shapes follow the object's world scale, so the
// colliders of user-interface pictures (on the scaled canvas) meet those of world objects.
//
// A trigger collider has no physical response; the world reports to both objects' components
// when another collider starts or stops overlapping it (OnTriggerEnter2D / OnTriggerExit2D).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SmallBlocks.h"
#include "engine/physics/ConvexShape.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Fixture;

namespace md {

class RigidBody2D;
template <class T>
class TypeInfo;

// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Where the shape sits in the object's local frame.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // Friction and bounce; none means the defaults of PhysicsMaterial2D.
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

    // The enabled rigid body on this object, or nullptr.
    RigidBody2D* attachedRigidbody() const;
    // The shape's box in the world; a collider that is off (or has no area) gives an empty box at
    // its object's position.
    Bounds2D bounds() const;
    // Whether the world point lies in the shape (edges included).
    bool OverlapPoint(Vec2 worldPoint) const;

    // Appends the shape as convex pieces in the object's frame, each coordinate multiplied by
    // `scale` (the object's world scale).
    virtual void AppendShapes(Vec2 scale, std::vector<ConvexShape>& shapes) const = 0;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    // Fields every collider type reads from scene files.
    template <class T>
    static void DescribeCommon(TypeInfo<T>& t);
    // A setting that shapes the collider changed: the world rebuilds its shape.
    void ShapeChanged();

private:
    friend class World2D;
    bool isTrigger_ = false;
    Vec2 offset_;
    std::shared_ptr<PhysicsMaterial2D> material_;

    // Kept by the physics world while the collider is in it.
    bool inWorld_ = false;
    std::vector<b2Fixture*, SmallBlockAllocator<b2Fixture*>> fixtures_;
    Vec2 builtScale_;
};

}  // namespace md
