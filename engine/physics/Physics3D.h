// SPDX-License-Identifier: MIT
#pragma once
// 3D ray casts against the BoxCollider3D boxes of the open scenes.

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastLayers.h"

namespace md {

class BoxCollider3D;

struct RaycastHit {
    BoxCollider3D* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics3D {
public:
    static constexpr unsigned DefaultRaycastLayers = kDefaultRaycastLayers;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest box the ray enters within maxDistance, or an empty hit.
    static RaycastHit Raycast(const Ray& ray, float maxDistance = kInfinity, unsigned layerMask = DefaultRaycastLayers);
    // Every box the ray enters, nearest first (ties: the one enabled first).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              unsigned layerMask = DefaultRaycastLayers);
};

}  // namespace md
