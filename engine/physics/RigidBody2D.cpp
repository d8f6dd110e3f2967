// SPDX-License-Identifier: MIT
#include "engine/physics/RigidBody2D.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Box2DAccess.h"
#include "engine/physics/PhysicsFields.h"
#include "engine/physics/World2D.h"

namespace md {

// Holds the settings of a rigid body and passes them to the Box2D body that World2D makes for it
// while it is enabled. body_ tells the two states apart: when it is set, motion is read from and
// written to the Box2D body; when it is null, the stored fields or the transform answer and forces
// are dropped. Setting a position or rotation goes through the transform, from which World2D moves
// the body. Angles are degrees here and radians in Box2D.
void RigidBody2D::Describe(TypeInfo<RigidBody2D>& t) {
    t.field("mass", &RigidBody2D::mass_)
        .field("drag", &RigidBody2D::drag_)
        .field("angularDrag", &RigidBody2D::angularDrag_)
        .field("gravityScale", &RigidBody2D::gravityScale_)
        .field("fixedAngle", &RigidBody2D::fixedAngle_)
        .field("isKinematic", &RigidBody2D::isKinematic_)
        .field("interpolation", &RigidBody2D::interpolation_)
        .field("sleepMode", &RigidBody2D::sleepMode_)
        .field("collisionDetectionMode", &RigidBody2D::collisionDetection_);
}

// Normally the body has left the world in OnDisable; this keeps it from outliving the component.
RigidBody2D::~RigidBody2D() {
    // At program exit the static world may be destroyed before this component, so alive() is asked
    // before Get().
    if (body_ && World2D::alive()) World2D::Get().RemoveBody(*this);
}

void RigidBody2D::OnEnable() {
    // A mass read from a scene file goes straight into mass_, past SetMass, so the minimum is
    // applied here as well.
    mass_ = std::max(mass_, kMinMass);
    World2D::Get().AddBody(*this);
}
void RigidBody2D::OnDisable() { World2D::Get().RemoveBody(*this); }
// RemoveBody returns at once when body_ is null, so a destroy that follows a disable does nothing
// more.
void RigidBody2D::OnDestroy() { World2D::Get().RemoveBody(*this); }

namespace {
// Stores a setting and, while there is a body, hands it on.
template <class T>
void Set(RigidBody2D& rb, T& field, T value, b2Body* body) {
    // The field is written first because ApplySettings reads the component's fields.
    field = value;
    if (body) World2D::Get().ApplySettings(rb);
}
}  // namespace

void RigidBody2D::SetMass(float mass) { Set(*this, mass_, std::max(mass, kMinMass), body_); }
void RigidBody2D::SetDrag(float drag) { Set(*this, drag_, drag, body_); }
void RigidBody2D::SetAngularDrag(float angularDrag) { Set(*this, angularDrag_, angularDrag, body_); }
void RigidBody2D::SetGravityScale(float scale) { Set(*this, gravityScale_, scale, body_); }
void RigidBody2D::SetFixedAngle(bool fixed) { Set(*this, fixedAngle_, fixed, body_); }
void RigidBody2D::SetKinematic(bool kinematic) { Set(*this, isKinematic_, kinematic, body_); }
void RigidBody2D::SetSleepMode(RigidbodySleepMode2D mode) { Set(*this, sleepMode_, mode, body_); }
void RigidBody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) { Set(*this, collisionDetection_, mode, body_); }

Vec2 RigidBody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void RigidBody2D::SetVelocity(Vec2 velocity) {
    // While there is a body this copy is not read; RemoveBody overwrites it with the body's last
    // velocity.
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float RigidBody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vec2 RigidBody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : transform().position().xy();
}

void RigidBody2D::SetPosition(Vec2 position) {
    Transform& t = transform();
    t.SetPosition({position.x, position.y, t.position().z});
    // position() reads the body, so without this sync it would return the old place until the next
    // step or query.
    if (body_) World2D::Get().SyncTransforms();
}

float RigidBody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation().ZDegrees(); }

void RigidBody2D::SetRotation(float degrees) {
    transform().SetRotation(Quat::FromZ(degrees));
    if (body_) World2D::Get().SyncTransforms();
}

void RigidBody2D::MovePosition(Vec2 position) {
    moveTarget_ = position;
    // Without a body the request is dropped, not kept for later. Of several calls before a step,
    // the last one counts.
    hasMoveTarget_ = body_ != nullptr;
}

void RigidBody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    // The true wakes a sleeping body; Box2D would otherwise discard the force.
    if (mode == ForceMode2D::Force) body_->ApplyForceToCenter(ToB2(force), true);
    else body_->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void RigidBody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force) body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    else body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void RigidBody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force) body_->ApplyTorque(torque, true);
    else body_->ApplyAngularImpulse(torque, true);
}

// Without a body this is false, so IsAwake() is true for a body that is off.
bool RigidBody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void RigidBody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void RigidBody2D::Sleep() {
    // Box2D also zeroes the velocities of a body it puts to sleep, so waking it does not resume
    // its motion.
    if (body_) body_->SetAwake(false);
}

}  // namespace md
