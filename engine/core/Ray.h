// SPDX-License-Identifier: MIT
#pragma once
// A half line in the world: where it starts and which way it points (a unit vector).
// The camera makes these from screen points; the 3D ray casts consume them.

#include "engine/core/Math.h"

namespace md {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};

    Ray() = default;
    // The direction is normalised; a zero direction stays zero and hits nothing.
    Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace md
