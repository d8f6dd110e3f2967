// SPDX-License-Identifier: MIT
#pragma once
// Registers the physics component types with the registry, so scene files can name them:
// "RigidBody2D", "BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "BoxCollider3D". Calls after the first do nothing.

namespace md {

void RegisterPhysicsComponents();

}  // namespace md
