// SPDX-License-Identifier: MIT
#pragma once
// A clean slate for each physics test, and small builders for the objects the tests use.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RigidBody2D.h"

namespace md::testing {

class PhysicsScene : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        // Tests that loop over cases also call this between cases, so that one case's objects
        // cannot touch the next.
        Engine::Reset();
        Input::Reset();
        Physics2D::SetGravity({0, -9.81f});
    }

    static constexpr float kFrame = 1 / 60.f;

    // Frames of 1/60 s until `steps` more physics steps have run.
    static void RunSteps(int steps) {
        // The target counts from the current fixed time. The small margin keeps rounding in the
        // sum from costing an extra step.
        const double until = Time::fixedTime() + steps * Time::fixedDeltaTime() - 1e-6;
        while (Time::fixedTime() < until) Engine::RunFrame(kFrame);
    }

    static SceneObject& Box(const std::string& name, Vec2 at, Vec2 size = {1, 1}, bool trigger = false) {
        SceneObject& o = SceneObject::Create(name);
        o.transform().SetPosition({at.x, at.y, 0});
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return o;
    }

    // Add colliders and position first or later as needed; the body takes its settings through
    // setters after it is attached.
    static RigidBody2D& Body(SceneObject& o, float gravityScale = 1, bool kinematic = false) {
        auto& rb = o.AddComponent<RigidBody2D>();
        rb.SetGravityScale(gravityScale);
        rb.SetKinematic(kinematic);
        return rb;
    }
};

}  // namespace md::testing
