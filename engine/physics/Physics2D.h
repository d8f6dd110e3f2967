// SPDX-License-Identifier: MIT
#pragma once
// The 2D physics world, as game code sees it: gravity and queries. There is one world per run;
// it takes part in the frame on its own (each fixed step of 0.02 s: transforms to bodies, the
// Box2D step, bodies back to transforms, then the trigger enter/exit calls).
//
// Queries see the transforms as they are now (moved objects are brought up to date first) and
// hit trigger colliders too. A query that starts inside a collider reports it at distance 0.

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastLayers.h"

namespace md {

class Collider2D;
class RigidBody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    RigidBody2D* rigidbody = nullptr;  // the collider's attached body, if any
    Vec2 point;                        // world
    Vec2 normal;                       // of the surface hit; minus the ray's direction when it starts inside
    float distance = 0;                // from the ray's origin
    float fraction = 0;                // distance / the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr unsigned DefaultRaycastLayers = kDefaultRaycastLayers;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Rays of unlimited length end this far out; the visible world is about 20 units across.
    static constexpr float kLongestRay = 10000.0f;

    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);

    // The nearest collider along the ray (direction need not be normalised), or an empty hit.
    // A zero direction or distance probes the point: the colliders that contain it.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                unsigned layerMask = DefaultRaycastLayers);
    // Every collider along the ray, once each, nearest first; ties go to the collider nearer
    // the camera (smaller world z), then to the newer one.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                unsigned layerMask = DefaultRaycastLayers);
    // The topmost collider containing the point (nearest the camera, then the newest), or nullptr.
    static Collider2D* OverlapPoint(Vec2 point, unsigned layerMask = DefaultRaycastLayers);
    // Every collider containing the point, topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, unsigned layerMask = DefaultRaycastLayers);

    // Brings bodies and shapes up to date with transforms moved since the last step.
    static void SyncTransforms();
    // Solid colliders of these two layers pass through each other (triggers still meet).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace md
