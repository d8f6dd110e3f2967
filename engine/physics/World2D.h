// SPDX-License-Identifier: MIT
#pragma once
// Inside the 2D physics: the Box2D world with one body per object that has a rigid body or
// colliders, the transform <-> body bookkeeping, the step and the trigger contacts. The physics
// components and Physics2D use it; game code goes through those.

#include <box2d/box2d.h>

#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SmallBlocks.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/TriggerContacts.h"

namespace md {

class RigidBody2D;
class SceneObject;

class World2D final : public EngineSystem {
public:
    // The one world; it joins the engine's systems when first used.
    static World2D& Get();
    // False once the world has gone at the end of the run.
    static bool alive();

    // Colliders and rigid bodies join when enabled and leave when disabled. Leaving ends the
    // collider's trigger contacts with exit calls unless `notify` is false.
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider, bool notify = true);
    void RebuildCollider(Collider2D& collider);
    void AddBody(RigidBody2D& rigidbody);
    void RemoveBody(RigidBody2D& rigidbody);
    // A rigid body setting changed (type, damping, gravity scale, mass ...).
    void ApplySettings(RigidBody2D& rigidbody);

    void SyncTransforms();
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, unsigned layerMask);
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, unsigned layerMask);
    Bounds2D BoundsOf(const Collider2D& collider);
    bool Contains(const Collider2D& collider, Vec2 point);

    b2World& world() { return world_; }

    // Which layers' solid colliders meet (triggers always do); the table starts all true.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    void FixedStep() override;
    void OnSceneUnloading(Scene& scene) override;

private:
    struct LayerFilter : b2ContactFilter {
        const World2D* world = nullptr;
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    };
    LayerFilter filter_;
    uint32_t ignoredPairs_[32] = {};  // bit b of [a]: layers a and b pass through each other

    struct Body {
        SceneObject* object = nullptr;
        b2Body* body = nullptr;
        RigidBody2D* rigidbody = nullptr;
        std::vector<Collider2D*, SmallBlockAllocator<Collider2D*>> colliders;
        // The transform as last seen or written, and the body's pose at that moment: a difference
        // means code moved the transform, or physics moved the body.
        Vec2 seenPosition;
        Quat seenRotation;
        b2Vec2 bodyPosition;
        float bodyAngle = 0;
    };

    World2D();
    ~World2D() override;
    // The object's entry; a new one gets a Box2D body of the given type.
    Body& BodyFor(SceneObject& object, b2BodyType type = b2_staticBody);
    Body* Find(const SceneObject& object);
    // The body goes: nothing on its object uses it any more.
    void Drop(Body& body);
    void CreateFixtures(Collider2D& collider, Body& body);
    void DestroyFixtures(Collider2D& collider, Body& body);
    void ApplyType(Body& body);
    void ApplyMass(Body& body);
    void RememberPose(Body& body);
    // Colliders containing the point, topmost first, without bringing transforms up to date.
    std::vector<Collider2D*> CollidersAt(Vec2 point, unsigned layerMask);
    void SyncFromTransform(Body& body);
    void WriteToTransform(Body& body);

    b2World world_;
    // Entries stay where they are while others come and go: Box2D bodies point at theirs.
    using BodyEntry = std::pair<const SceneObject* const, Body>;
    std::unordered_map<const SceneObject*, Body, std::hash<const SceneObject*>, std::equal_to<>,
                       SmallBlockAllocator<BodyEntry>>
        bodies_;
    TriggerContacts triggers_;
    // The pieces of the collider being built, kept so that building one needs no allocation.
    std::vector<ConvexShape> shapes_;
};

}  // namespace md
