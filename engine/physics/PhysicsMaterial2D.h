// SPDX-License-Identifier: MIT
#pragma once
// Surface of a 2D collider: how much it grips and how much it bounces. Colliders share a
// material object; scene files name one defined here or describe one inline.

#include <memory>
#include <string>
#include <string_view>

namespace md {

struct PhysicsMaterial2D {
    std::string name;
    float friction = 0.4f;
    float bounciness = 0.0f;

    // Defines (or redefines, in place) the material that scene files call `name`.
    static std::shared_ptr<PhysicsMaterial2D> Define(std::string name, float friction, float bounciness);
    // The material defined under `name`; nullptr when there is none.
    static std::shared_ptr<PhysicsMaterial2D> Find(std::string_view name);
};

}  // namespace md
