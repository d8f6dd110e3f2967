// SPDX-License-Identifier: MIT
#include "engine/physics/Physics2D.h"

#include "engine/physics/Box2DAccess.h"
#include "engine/physics/World2D.h"

namespace md {

// A static front for the single physics world: each call fetches World2D and passes the request
// on, converting vectors for gravity. Nothing is stored here. The single-result queries run the
// full query and take its first entry, so the order World2D returns decides which one wins.
Vec2 Physics2D::gravity() { return FromB2(World2D::Get().world().GetGravity()); }
void Physics2D::SetGravity(Vec2 gravity) { World2D::Get().world().SetGravity(ToB2(gravity)); }

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask) {
    std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask);
    // A miss returns a default-constructed hit.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, unsigned layerMask) {
    return World2D::Get().RaycastAll(origin, direction, distance, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, unsigned layerMask) {
    std::vector<Collider2D*> found = OverlapPointAll(point, layerMask);
    // Null means no collider in the masked layers holds the point.
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, unsigned layerMask) {
    return World2D::Get().OverlapPointAll(point, layerMask);
}

void Physics2D::SyncTransforms() { World2D::Get().SyncTransforms(); }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The world stores whether layers collide, the opposite sense, so ignore = true passes false.
    World2D::Get().SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) { return !World2D::Get().LayersCollide(layerA, layerB); }

}  // namespace md
