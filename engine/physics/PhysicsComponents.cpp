// SPDX-License-Identifier: MIT
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/LayerCollisions2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"

namespace md {

// Enters the component types in the registry under the names scene files use. The RigidBody2D
// entry stands for the whole set: it is registered first, and finding it skips the rest.
void RegisterPhysicsComponents() {
    Registry& r = Registry::Get();
    if (r.Find("RigidBody2D")) return;  // already registered: types in use must stay
    r.Register<RigidBody2D>("RigidBody2D");
    r.Register<BoxCollider2D>("BoxCollider2D");
    r.Register<CircleCollider2D>("CircleCollider2D");
    r.Register<PolygonCollider2D>("PolygonCollider2D");
    r.Register<BoxCollider3D>("BoxCollider3D");
    r.Register<LayerCollisions2D>("LayerCollisions2D");
}

}  // namespace md
