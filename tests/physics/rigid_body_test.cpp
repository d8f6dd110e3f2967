// SPDX-License-Identifier: MIT
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "physics_scene.h"

namespace md::testing {
namespace {

using RigidBodyTest = PhysicsScene;

// Checks how a rigid body moves, spins, keeps its mass and exchanges positions with its object's
// transform, against values worked out by hand or by Box2D itself. A test builds its objects
// through the fixture, sets forces, velocities or modes, runs fixed steps and reads the body and
// the transform back. Tests that loop over cases call Clean at the start of each round, so that
// bodies of an earlier case cannot touch later ones. Where gravity would blur a result, the body
// gets gravity scale 0, the second argument of Body.
TEST_F(RigidBodyTest, FallsUnderGravityTimesItsScaleAndWritesXYBackKeepingZ) {
    // Box2D integrates velocity first, then position: after n steps v = g s n dt and
    // y = g s dt^2 n (n + 1) / 2.
    const int n = 50;
    const float dt = Time::fixedDeltaTime();
    // At scale 1, with steps of 0.02 s, the speed after 50 steps is -9.81 and y is 2 - 9.81 *
    // 0.0004 * 1275, about -3.00. The textbook g t^2 / 2 would give -2.905, far outside the
    // tolerance. Scale 0 must hover and -1 must rise.
    for (float scale : {0.0f, 1.0f, 2.5f, -1.0f}) {
        Clean();
        SceneObject& o = Box("Fruit", {1, 2});
        o.transform().SetPosition({1, 2, 7});
        RigidBody2D& rb = Body(o, scale);
        RunSteps(n);
        const float g = -9.81f * scale;
        EXPECT_NEAR(rb.velocity().y, g * n * dt, 1e-3f) << "gravity scale " << scale;
        const Vec3 p = o.transform().position();
        EXPECT_NEAR(p.y, 2 + g * dt * dt * n * (n + 1) / 2, 1e-3f) << "gravity scale " << scale;
        EXPECT_FLOAT_EQ(p.x, 1);
        // The body knows only x and y, so writing its position back must leave the object's depth
        // alone.
        EXPECT_FLOAT_EQ(p.z, 7);
        EXPECT_FLOAT_EQ(rb.position().y, p.y);
    }
}

TEST_F(RigidBodyTest, TimeScaleZeroStopsTheWorld) {
    SceneObject& o = Box("Fruit", {0, 0});
    Body(o);
    Time::SetTimeScale(0);
    // Whole frames run while gravity pulls at the body, yet y must stay exactly 0, because scaled
    // time does not advance.
    for (int i = 0; i < 30; ++i) Engine::RunFrame(kFrame);
    EXPECT_EQ(o.transform().position().y, 0);
}

// The impulse that changes the velocity by 1 / m tells the mass Box2D really uses.
float MassFromImpulse(RigidBody2D& rb) {
    // Starting from rest makes the new speed 1 / m, and an impulse acts at once, so no step is
    // needed. Mass 4 gives speed 0.25, which is turned back into 4.
    rb.SetVelocity({0, 0});
    rb.AddForce({1, 0}, ForceMode2D::Impulse);
    return 1.0f / rb.velocity().x;
}

TEST_F(RigidBodyTest, MassIsExactlyWhatWasSetWhateverTheShapes) {
    // The areas differ widely, 1.5 for the box and about 12.6 for the circle, so a mass derived
    // from density and area would not match. The last case has no shape to derive one from at all.
    struct Case {
        const char* shape;
        float mass;
    } cases[] = {{"box 3 x 0.5", 3.7f}, {"circle r 2", 0.25f}, {"polygon of 32 points", 12.0f},
                 {"two colliders", 1.5f}, {"no collider", 4.0f}};
    for (const Case& c : cases) {
        Clean();
        SceneObject& o = SceneObject::Create("Body");
        std::string shape = c.shape;
        if (shape == "box 3 x 0.5") o.AddComponent<BoxCollider2D>().SetSize({3, 0.5f});
        if (shape == "circle r 2") o.AddComponent<CircleCollider2D>().SetRadius(2);
        if (shape == "polygon of 32 points") {
            std::vector<Vec2> ring;
            for (int k = 0; k < 32; ++k) ring.push_back({std::sin(k * kPi / 16), std::cos(k * kPi / 16)});
            o.AddComponent<PolygonCollider2D>().SetPoints(ring);
        }
        if (shape == "two colliders") {
            o.AddComponent<BoxCollider2D>();
            // The offset moves the common centre of mass away from the object's origin, which must
            // not change the mass.
            o.AddComponent<CircleCollider2D>().SetOffset({3, 0});
        }
        RigidBody2D& rb = Body(o, 0);
        rb.SetMass(c.mass);
        // The getter could merely repeat the stored number; the impulse below asks the simulated
        // body. Its tolerance grows with the mass, since the error is relative.
        EXPECT_EQ(rb.mass(), c.mass) << c.shape;
        EXPECT_NEAR(MassFromImpulse(rb), c.mass, c.mass * 1e-5f) << c.shape;
    }
}

TEST_F(RigidBodyTest, MassHoldsWhenTheShapeOrScaleChangesAndWhenSetBeforeTheBodyExists) {
    SceneObject& o = SceneObject::Create("Body");
    // While the object is inactive the mass is set with no simulated body to receive it, so
    // activation has to pass it on.
    o.SetActive(false);
    auto& box = o.AddComponent<BoxCollider2D>();
    RigidBody2D& rb = Body(o, 0);
    rb.SetMass(2.0f);
    o.SetActive(true);
    EXPECT_NEAR(MassFromImpulse(rb), 2.0f, 2e-5f);
    // This makes the area 16 times as large, which would multiply a mass taken from density.
    box.SetSize({4, 4});
    EXPECT_NEAR(MassFromImpulse(rb), 2.0f, 2e-5f);
    o.transform().SetLocalScale({3, 3, 1});
    // A scale change on the transform is picked up by the step, unlike the size set directly on
    // the collider above.
    RunSteps(1);
    EXPECT_NEAR(MassFromImpulse(rb), 2.0f, 2e-5f);
    // Box2D gives a kinematic body no mass and works it out from the fixtures again when the body
    // turns dynamic, so the set value has to be restored after the switch.
    rb.SetKinematic(true);
    rb.SetKinematic(false);
    EXPECT_NEAR(MassFromImpulse(rb), 2.0f, 2e-5f);
}

TEST_F(RigidBodyTest, AForceAwayFromTheCentreTurnsTheBodyThatWay) {
    struct Case {
        Vec2 point;
        int spin;  // sign of the angular velocity: counter-clockwise positive
    } cases[] = {{{1, 0}, +1}, {{-1, 0}, -1}, {{0, 0}, 0}, {{0, 1}, 0}};
    // For a force (0, 50) the torque about the centre is 50 * x, so only the x of the point
    // matters. At (0, 1) the force is off the centre, but its line runs through it and gives no
    // spin.
    for (const Case& c : cases) {
        Clean();
        SceneObject& o = Box("Piece", {0, 0}, {2, 2});
        RigidBody2D& rb = Body(o, 0);
        rb.AddForceAtPosition({0, 50}, c.point);
        RunSteps(1);
        const float w = rb.angularVelocity();
        if (c.spin == 0) {
            EXPECT_NEAR(w, 0, 1e-4f) << c.point.x << "," << c.point.y;
        } else {
            // Multiplying by the expected sign lets one comparison serve both directions: a spin
            // the wrong way comes out negative and fails.
            EXPECT_GT(w * static_cast<float>(c.spin), 1.0f) << c.point.x << "," << c.point.y;
            EXPECT_NE(o.transform().localEulerZ(), 0);
        }
        EXPECT_GT(rb.velocity().y, 0);
    }
}

// A triangle's inertia about its centroid, as Box2D's own polygon of it gives it.
float TriangleInertia(const std::vector<Vec2>& corners, float mass) {
    b2Vec2 points[3];
    for (int i = 0; i < 3; ++i) points[i] = {corners[static_cast<size_t>(i)].x, corners[static_cast<size_t>(i)].y};
    b2PolygonShape shape;
    shape.Set(points, 3);
    b2MassData unit, data;
    // At density 1 the mass equals the area, so mass / unit.mass is the density that gives the
    // wanted mass. For the triangle below that is 2 / 4.5.
    shape.ComputeMass(&unit, 1);
    shape.ComputeMass(&data, mass / unit.mass);
    // Box2D gives the inertia about the shape's origin, so the parallel axis term m * c^2 is taken
    // off to move it to the centroid. With legs of 3 and mass 2 this is 6 - 2 * 2 = 2.
    return data.I - data.mass * b2Dot(data.center, data.center);
}

TEST_F(RigidBodyTest, ATriangleTurnsAboutItsCentroidListedEitherWay) {
    const std::vector<Vec2> counterClockwise = {{0, 0}, {3, 0}, {0, 3}};
    const float expected = TriangleInertia(counterClockwise, 2);
    for (bool clockwise : {false, true}) {
        Clean();
        std::vector<Vec2> corners = counterClockwise;
        // The same corners in reverse order give a negative signed area, which must not reach the
        // mass, the centroid or the inertia.
        if (clockwise) std::reverse(corners.begin(), corners.end());
        SceneObject& o = SceneObject::Create("Piece");
        o.AddComponent<PolygonCollider2D>().SetPoints(corners);
        RigidBody2D& rb = Body(o, 0);
        rb.SetMass(2);
        rb.AddTorque(1, ForceMode2D::Impulse);
        EXPECT_NEAR(1 / (rb.angularVelocity() * kDeg2Rad), expected, expected * 1e-5f) << clockwise;
        // The spin from the first measurement has to go, or it would hide whether the next force
        // adds any.
        rb.SetAngularVelocity(0);
        rb.AddForceAtPosition({0, 50}, {1, 1});  // at the centroid
        RunSteps(1);
        EXPECT_NEAR(rb.angularVelocity(), 0, 1e-4f) << clockwise;
        EXPECT_GT(rb.velocity().y, 0) << clockwise;
    }
}

TEST_F(RigidBodyTest, AFixedAngleBodyTakesNoSpin) {
    SceneObject& o = Box("Piece", {0, 0}, {2, 2});
    RigidBody2D& rb = Body(o, 0);
    rb.SetFixedAngle(true);
    // Both this force and the torque below would turn a free body, so an angle of exactly 0 shows
    // that neither gets through.
    rb.AddForceAtPosition({0, 50}, {1, 0});
    rb.AddTorque(10);
    RunSteps(3);
    EXPECT_EQ(rb.angularVelocity(), 0);
    EXPECT_EQ(o.transform().localEulerZ(), 0);
}

TEST_F(RigidBodyTest, ForceActsOverOneStepAndImpulseAtOnce) {
    SceneObject& a = Box("A", {0, 0});
    SceneObject& b = Box("B", {5, 0});
    RigidBody2D& force = Body(a, 0);
    RigidBody2D& impulse = Body(b, 0);
    force.SetMass(2);
    impulse.SetMass(2);
    force.AddForce({100, 0});
    impulse.AddForce({100, 0}, ForceMode2D::Impulse);
    // The force waits for the next step, while the impulse has already changed the speed by 100 /
    // 2 = 50. Over one step of 0.02 s the force adds 50 * 0.02 = 1.
    EXPECT_EQ(force.velocity().x, 0);
    EXPECT_FLOAT_EQ(impulse.velocity().x, 50);
    RunSteps(1);
    EXPECT_NEAR(force.velocity().x, 100 / 2.0f * Time::fixedDeltaTime(), 1e-5f);
    RunSteps(1);
    EXPECT_NEAR(force.velocity().x, 1.0f, 1e-5f);  // applied once, not every step
}

TEST_F(RigidBodyTest, AKinematicBodyIgnoresGravityAndForcesButFollowsItsVelocity) {
    SceneObject& o = Box("Lift", {0, 0});
    RigidBody2D& rb = Body(o, 1, true);
    // The impulse and the gravity scale of 1 both act along y, so they would show there, apart
    // from the set velocity that carries the body 2 * 50 * 0.02 = 2 along x.
    rb.AddForce({0, 1000}, ForceMode2D::Impulse);
    rb.SetVelocity({2, 0});
    RunSteps(50);
    EXPECT_NEAR(o.transform().position().x, 2, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, 0, 1e-6f);
}

TEST_F(RigidBodyTest, MovePositionArrivesInOneStepAndLeavesNoSpeedBehind) {
    SceneObject& o = Box("Lift", {0, 0});
    RigidBody2D& rb = Body(o, 0, true);
    rb.MovePosition({3, -1});
    RunSteps(1);
    EXPECT_NEAR(o.transform().position().x, 3, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, -1, 1e-4f);
    // A speed or a target kept after the arrival would carry the body on during these extra steps.
    RunSteps(5);
    EXPECT_NEAR(o.transform().position().x, 3, 1e-4f);
    EXPECT_EQ(rb.velocity(), Vec2(0, 0));
}

TEST_F(RigidBodyTest, MovingTheTransformFromCodeMovesTheBodyAndKeepsItsSpeed) {
    SceneObject& o = Box("Fruit", {0, 0});
    RigidBody2D& rb = Body(o, 0);
    rb.SetVelocity({1, 0});
    RunSteps(1);
    // The next step has to take this position over before it moves the body. That gives -4 + 1 *
    // 0.02, while a body still at its old place would write back 0.04.
    o.transform().SetPosition({-4, 3, 0});
    RunSteps(1);
    EXPECT_NEAR(o.transform().position().x, -4 + 0.02f, 1e-5f);
    EXPECT_NEAR(o.transform().position().y, 3, 1e-6f);
    EXPECT_FLOAT_EQ(rb.velocity().x, 1);
}

TEST_F(RigidBodyTest, FollowsAMovingParentAndWritesWorldValuesUnderAScaledParent) {
    SceneObject& parent = SceneObject::Create("Canvas");
    parent.transform().SetLocalScale({0.5f, 0.5f, 1});
    parent.transform().SetPosition({10, 0, 0});
    SceneObject& o = SceneObject::Create("Fruit", parent.transform());
    o.AddComponent<BoxCollider2D>();
    RigidBody2D& rb = Body(o, 0);
    rb.SetVelocity({1, 0});
    RunSteps(50);
    // Velocity is in world units, so one second adds 1 to the parent's x of 10. Under the parent's
    // scale of 0.5 that is (11 - 10) / 0.5 = 2 locally, and the tolerance doubles with it.
    EXPECT_NEAR(o.transform().position().x, 11, 1e-3f);
    EXPECT_NEAR(o.transform().localPosition().x, 2, 2e-3f);
}

TEST_F(RigidBodyTest, SleepModesDecideWhetherTheBodyStartsAwake) {
    struct Case {
        RigidbodySleepMode2D mode;
        bool asleep;
    } cases[] = {{RigidbodySleepMode2D::StartAwake, false},
                 {RigidbodySleepMode2D::StartAsleep, true},
                 {RigidbodySleepMode2D::NeverSleep, false}};
    for (const Case& c : cases) {
        Clean();
        SceneObject& o = Box("Fruit", {0, 0});
        // The mode decides the state in which the body starts, so it is set while the object is
        // inactive.
        o.SetActive(false);
        RigidBody2D& rb = o.AddComponent<RigidBody2D>();
        rb.SetSleepMode(c.mode);
        o.SetActive(true);
        EXPECT_EQ(rb.IsSleeping(), c.asleep);
        RunSteps(5);
        // Gravity does not move a sleeping body, so having fallen and having started asleep must
        // exclude each other.
        EXPECT_EQ(o.transform().position().y < 0, !c.asleep);
        rb.WakeUp();
        // One step is enough for a body that slept until now, since gravity acts as soon as it is
        // awake.
        RunSteps(1);
        EXPECT_LT(o.transform().position().y, 0);
    }
}

TEST_F(RigidBodyTest, SettingsMadeWhileOffApplyWhenTheBodyComesBack) {
    SceneObject& o = Box("Fruit", {0, 0});
    RigidBody2D& rb = Body(o, 0);
    rb.SetEnabled(false);
    // A velocity is state and is kept for the body's return, while the impulse after it is a
    // single event and is lost.
    rb.SetVelocity({0, 3});
    rb.AddForce({1000, 0}, ForceMode2D::Impulse);  // nothing to push while off
    RunSteps(10);
    EXPECT_EQ(o.transform().position().y, 0);
    rb.SetEnabled(true);
    RunSteps(50);
    // The kept velocity gives 3 * 50 * 0.02 = 3, counted from the moment of return. A stored
    // impulse would show in x.
    EXPECT_NEAR(o.transform().position().y, 3, 1e-3f);
    EXPECT_NEAR(o.transform().position().x, 0, 1e-6f);
}

}  // namespace
}  // namespace md::testing
