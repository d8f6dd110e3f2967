// SPDX-License-Identifier: MIT
#pragma once
// Small bridges between our types and Box2D's, for the physics sources only.

#include <box2d/box2d.h>

#include <cstdint>

#include "engine/core/Math.h"

namespace md {

class Collider2D;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Every fixture carries the collider it was made for.
inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}
inline uintptr_t FixtureTag(Collider2D& collider) { return reinterpret_cast<uintptr_t>(&collider); }

// Calls visit(fixture) for each fixture whose box touches `box`; visit returns false to stop.
template <class F>
void QueryFixtures(const b2World& world, const b2AABB& box, F visit) {
    struct Callback : b2QueryCallback {
        F& f;
        explicit Callback(F& f_) : f(f_) {}
        bool ReportFixture(b2Fixture* fixture) override { return f(fixture); }
    } callback(visit);
    world.QueryAABB(&callback, box);
}

// Calls visit(fixture, point, normal, fraction) for each fixture the segment from -> to enters.
template <class F>
void RayCastFixtures(const b2World& world, b2Vec2 from, b2Vec2 to, F visit) {
    struct Callback : b2RayCastCallback {
        F& f;
        explicit Callback(F& f_) : f(f_) {}
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            f(fixture, point, normal, fraction);
            return 1.0f;  // keep going: every hit is wanted
        }
    } callback(visit);
    world.RayCast(&callback, from, to);
}

}  // namespace md
