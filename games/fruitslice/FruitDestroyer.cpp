// SPDX-License-Identifier: MIT
#include "games/fruitslice/FruitDestroyer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "games/fruitslice/slicer/PiecePool.h"

namespace md {

namespace {

// How far beyond the edge of the play area a body may go before it counts as gone: fruit are
// thrown from just below the screen.
constexpr float kMargin = 2.0f;

}  // namespace

void FruitDestroyer::Awake() { referenceHeight_ = transform().position().y; }

void FruitDestroyer::OnTriggerEnter2D(Collider2D& other) { PiecePool::RemoveFromPlay(other.gameObject()); }

void FruitDestroyer::Update() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    // The play area is the camera's view, which is never narrower than the landscape reference.
    const Vec2 centre = camera->transform().position().xy();
    const float halfWidth = camera->viewWidth() / 2 + kMargin;
    const float halfHeight = camera->viewHeight() / 2 + kMargin;
    const Vec3 at = transform().position();
    transform().SetPosition({at.x, referenceHeight_ - (camera->viewHeight() / 2 - camera->orthographicSize), at.z});
    for (RigidBody2D* body : Find::ComponentsOfType<RigidBody2D>()) {
        if (body->isKinematic()) continue;
        const Vec2 from = body->transform().position().xy() - centre;
        const Vec2 velocity = body->velocity();
        // Gravity only pulls further down, and nothing turns a body round sideways.
        const bool goneBelow = from.y < -halfHeight && velocity.y <= 0;
        const bool goneBeside = std::abs(from.x) > halfWidth && from.x * velocity.x >= 0;
        if (goneBelow || goneBeside) PiecePool::RemoveFromPlay(body->gameObject());
    }
}

}  // namespace md
