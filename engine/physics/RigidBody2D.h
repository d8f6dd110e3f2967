// SPDX-License-Identifier: MIT
#pragma once
// Puts its object under 2D physics: gravity, forces and collisions move it, and each physics
// step writes the body's x, y and rotation about z back to the transform (z is kept). Moving the
// transform from code moves the body there at the next step or query.
//
// Settings made while the body is off (component disabled, object inactive) are kept and applied
// when it comes back. The mass is exactly what was set, whatever the colliders' areas.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace md {

template <class T>
class TypeInfo;

enum class ForceMode2D { Force, Impulse };
// Kept and copied for the game's pieces; the transform follows the physics steps in every mode.
enum class RigidbodyInterpolation2D { None, Interpolate, Extrapolate };
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };
// Continuous detection keeps fast bodies from passing through thin ones.
enum class CollisionDetectionMode2D { Discrete, Continuous };

class RigidBody2D final : public Component {
public:
    static void Describe(TypeInfo<RigidBody2D>& t);
    ~RigidBody2D() override;

    float mass() const { return mass_; }
    // Masses below kMinMass are raised to it.
    void SetMass(float mass);
    static constexpr float kMinMass = 0.0001f;
    // Linear damping.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    // Angular damping.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // The body does not turn.
    bool fixedAngle() const { return fixedAngle_; }
    void SetFixedAngle(bool fixed);
    // Moved only by code (velocity, MovePosition, the transform); forces and gravity do nothing.
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    RigidbodyInterpolation2D interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }
    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void SetSleepMode(RigidbodySleepMode2D mode);
    CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

    // World units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // World position and rotation (degrees) of the body. Setting them moves body and transform.
    Vec2 position() const;
    void SetPosition(Vec2 position);
    float rotation() const;
    void SetRotation(float degrees);
    // Puts the body at `position` at the next physics step, which then pushes aside what it overlaps.
    void MovePosition(Vec2 position);

    // A force acts over the next physics step; an impulse changes the velocity at once. Nothing
    // happens while the body is off.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class World2D;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    bool fixedAngle_ = false;
    bool isKinematic_ = false;
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
    // Held while there is no body.
    Vec2 velocity_;
    float angularVelocity_ = 0;

    // Kept by the physics world while the body is in it.
    b2Body* body_ = nullptr;
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_;
};

}  // namespace md
