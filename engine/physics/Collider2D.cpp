// SPDX-License-Identifier: MIT
#include "engine/physics/Collider2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/World2D.h"

namespace md {

// Normally the collider has left the world in OnDisable; this keeps fixtures from outliving it.
Collider2D::~Collider2D() {
    // Ties a collider's life and settings to the physics world. Enabling adds it, disabling or
    // destroying removes it, and a changed setting goes through ShapeChanged to a rebuild. Queries
    // go to the world only while inWorld_ is set. The destructor checks alive() first, as the
    // world may already be gone at shutdown.
    if (inWorld_ && World2D::alive()) World2D::Get().RemoveCollider(*this, false);
}

void Collider2D::OnEnable() { World2D::Get().AddCollider(*this); }
void Collider2D::OnDisable() { World2D::Get().RemoveCollider(*this); }
void Collider2D::OnDestroy() { World2D::Get().RemoveCollider(*this); }

void Collider2D::ShapeChanged() {
    // Outside the world there is no shape to rebuild, so only the stored setting changes.
    if (inWorld_) World2D::Get().RebuildCollider(*this);
}

void Collider2D::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    // No comparison here, unlike the other setters: passing the same material again still
    // rebuilds.
    material_ = std::move(material);
    ShapeChanged();
}

RigidBody2D* Collider2D::attachedRigidbody() const {
    RigidBody2D* rb = gameObject().GetComponent<RigidBody2D>();
    // A body that is switched off counts as no body.
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

Bounds2D Collider2D::bounds() const {
    if (inWorld_) return World2D::Get().BoundsOf(*this);
    Vec2 at = transform().position().xy();
    return {at, at};
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    return inWorld_ && World2D::Get().Contains(*this, worldPoint);
}

}  // namespace md
