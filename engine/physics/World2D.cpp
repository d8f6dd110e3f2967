// SPDX-License-Identifier: MIT
#include "engine/physics/World2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Box2DAccess.h"
#include "engine/physics/RigidBody2D.h"

namespace md {
namespace {

// Runs the Box2D world and keeps it in line with the scene. bodies_ has one entry for an object
// with colliders or a rigid body in the world, and the Box2D body points back to that entry
// through its user data. A fixed step copies moved transforms to the bodies, applies MovePosition
// targets, steps Box2D, writes the results back and then updates the triggers. Queries copy the
// transforms first too. The poses stored by RememberPose show, in both directions, what has moved
// since the last copy.
bool g_alive = false;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Pieces with less area (square world units) are too flat for Box2D's polygon code.
constexpr float kMinPieceArea = 1e-6f;

Vec2 WorldPosition(const Transform& t) { return t.position().xy(); }
float WorldAngle(const Transform& t) { return t.rotation().ZDegrees(); }
Vec2 WorldScale(const Transform& t) { return t.lossyScale().xy(); }

bool InMask(const Collider2D& c, unsigned layerMask) { return InLayerMask(c.gameObject().layer(), layerMask); }

using Corners = std::array<Vec2, kMaxPolygonPoints>;

// Points closer than Box2D's tolerance are merged, as Box2D would, but checked here: Box2D
// answers a polygon it cannot use with a stand-in box. Each point is kept unless it lies near one
// kept before it.
std::span<const Vec2> Welded(std::span<const Vec2> points, Corners& kept) {
    auto near = [](Vec2 a, Vec2 b) { return (a - b).SqrLength() < b2_linearSlop * b2_linearSlop; };
    size_t count = 0;
    // Each point is compared with the kept ones only. Of points at 0, 0.6 and 1.2 tolerances along
    // a line, the second is dropped, and the third stays because it is 1.2 away from the first.
    for (Vec2 p : points)
        if (std::none_of(kept.begin(), kept.begin() + count, [&](Vec2 k) { return near(k, p); })) kept[count++] = p;
    return std::span(kept).first(count);
}

// The Box2D shape of one convex piece, made in place: a fixture keeps a copy of it.
struct PieceShape {
    // The shape pointer below refers to one of these two members, so a copy of the struct would
    // still point into the original.
    b2PolygonShape polygon;
    b2CircleShape circle;
    const b2Shape* shape = nullptr;  // none when the piece is too small or flat
};

// A triangle is filled in straight: Box2D's Set would look for the hull of three points that
// already are one. The corners run counter-clockwise and lie apart by more than Box2D's tolerance.
void SetTriangle(b2PolygonShape& shape, std::span<const Vec2> corners) {
    // Count, vertices, normals and centroid are what Set would have filled in; the polygon's skin
    // radius comes from the shape's constructor.
    shape.m_count = 3;
    for (int i = 0; i < 3; ++i) shape.m_vertices[i] = ToB2(corners[static_cast<size_t>(i)]);
    for (int i = 0; i < 3; ++i) {
        // The cross product with 1 turns the edge a quarter clockwise: edge (1, 0) gives (0, -1).
        // That points outward because the corners run counter-clockwise.
        shape.m_normals[i] = b2Cross(shape.m_vertices[(i + 1) % 3] - shape.m_vertices[i], 1.0f);
        shape.m_normals[i].Normalize();
    }
    shape.m_centroid = (1.0f / 3.0f) * (shape.m_vertices[0] + shape.m_vertices[1] + shape.m_vertices[2]);
}

void ToBox2D(const ConvexShape& piece, PieceShape& out) {
    // Cleared first because the caller uses one PieceShape for piece after piece; an early return
    // must not leave the previous shape in place.
    out.shape = nullptr;
    if (piece.kind == ConvexShape::Kind::Circle) {
        // Written as a negation so that a NaN radius is turned away along with zero and negative
        // ones.
        if (!(piece.radius > 0)) return;
        out.circle.m_p = ToB2(piece.center);
        out.circle.m_radius = piece.radius;
        out.shape = &out.circle;
        return;
    }
    // The span returned by Welded points into this array, so it has to live until the shape is
    // filled.
    Corners welded;
    const std::span<const Vec2> points = Welded(piece.points(), welded);
    if (points.size() < 3) return;
    // This also turns away NaN and negative areas. A sliver 1 unit long and 0.000001 high has an
    // area of 0.0000005 and gets no shape.
    if (!(SignedArea(points) > kMinPieceArea)) return;
    out.shape = &out.polygon;
    if (points.size() == 3) {
        SetTriangle(out.polygon, points);
        return;
    }
    b2Vec2 corners[kMaxPolygonPoints];
    for (size_t i = 0; i < points.size(); ++i) corners[i] = ToB2(points[i]);
    out.polygon.Set(corners, static_cast<int32>(points.size()));
}

std::string Describe(const Collider2D& c) {
    std::string type = c.typeName().empty() ? SceneObject::DemangledName(typeid(c)) : c.typeName();
    return type + " on \"" + c.gameObject().path() + "\"";
}

// The flag marks a box that holds nothing yet. Growing from a zero box instead would stretch the
// result to the world's origin.
void Grow(Bounds2D& box, bool& empty, Vec2 lo, Vec2 hi) {
    if (empty) {
        box = {lo, hi};
        empty = false;
        return;
    }
    box.min = {std::min(box.min.x, lo.x), std::min(box.min.y, lo.y)};
    box.max = {std::max(box.max.x, hi.x), std::max(box.max.y, hi.y)};
}

// Nearer the camera (smaller z) first, then the newer collider.
struct TopmostFirst {
    // At z 1 and z 2 the collider at 1 comes first; at equal z, id 9 comes before id 4. This takes
    // a higher instance id to mean a newer collider.
    bool operator()(const std::pair<float, Collider2D*>& a, const std::pair<float, Collider2D*>& b) const {
        if (a.first != b.first) return a.first < b.first;
        return a.second->instanceId() > b.second->instanceId();
    }
};

float DepthOf(const Collider2D& c) { return c.transform().position().z; }

}  // namespace

// The world is made on the first call, and its constructor adds it to the engine's systems.
World2D& World2D::Get() {
    static World2D world;
    return world;
}

bool World2D::alive() { return g_alive; }

World2D::World2D() : world_(b2Vec2(0.0f, -9.81f)) {
    g_alive = true;
    filter_.world = this;
    // Box2D stores just the pointer, so the filter is a member and not a local object.
    world_.SetContactFilter(&filter_);
    Engine::AddSystem(this);
}

// Box2D asks this before it lets two fixtures collide. Layers that ignore each other are refused
// first, then Box2D's own category and group rules apply. TriggerContacts tests overlaps itself
// and does not come through here, which is why triggers on such layers still meet.
bool World2D::LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (ca && cb && !world->LayersCollide(ca->gameObject().layer(), cb->gameObject().layer())) return false;
    return b2ContactFilter::ShouldCollide(a, b);
}

void World2D::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // The table is kept symmetric so that LayersCollide needs to look at one entry only: ignoring
    // layers 3 and 5 sets bit 5 in entry 3 and bit 3 in entry 5.
    auto set = [&](int x, int y) {
        if (collide) ignoredPairs_[x] &= ~(1u << y);
        else ignoredPairs_[x] |= 1u << y;
    };
    set(a, b);
    set(b, a);
    // Contacts already made are checked again at the next step.
    for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool World2D::LayersCollide(int a, int b) const {
    // Layers outside 0 to 31 have no entry and count as colliding; the check also keeps the index
    // and the shift in range.
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (ignoredPairs_[a] & (1u << b)) == 0;
}

World2D::~World2D() {
    // From here on, a rigid body destroyed later in the shutdown sees that there is no world to
    // call.
    g_alive = false;
    Engine::RemoveSystem(this);
}

World2D::Body* World2D::Find(const SceneObject& object) {
    auto it = bodies_.find(&object);
    return it == bodies_.end() ? nullptr : &it->second;
}

World2D::Body& World2D::BodyFor(SceneObject& object, b2BodyType type) {
    auto [it, added] = bodies_.try_emplace(&object);
    Body& entry = it->second;
    // The type argument counts only for a new body. An existing one keeps its type until ApplyType
    // changes it.
    if (!added) return entry;
    entry.object = &object;
    b2BodyDef def;
    def.type = type;
    def.position = ToB2(WorldPosition(object.transform()));
    def.angle = WorldAngle(object.transform()) * kDeg2Rad;
    // The address of the entry itself is stored, so bodies_ must not move its entries while their
    // bodies exist.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&entry);
    entry.body = world_.CreateBody(&def);
    // Without this the first sync would take the starting pose for a move.
    RememberPose(entry);
    return entry;
}

// Destroying a body also frees its fixtures, so no collider may still hold pointers to them. The
// reference passed in is dangling after the erase.
void World2D::Drop(Body& body) {
    world_.DestroyBody(body.body);
    bodies_.erase(body.object);
}

// Stores the pose of both sides after a copy in either direction. SyncFromTransform compares the
// transform with the seen values and WriteToTransform the body with the body values, so a copy is
// not mistaken for a new move.
void World2D::RememberPose(Body& body) {
    const Transform& t = body.object->transform();
    body.seenPosition = WorldPosition(t);
    body.seenRotation = t.rotation();
    body.bodyPosition = body.body->GetPosition();
    body.bodyAngle = body.body->GetAngle();
}

void World2D::CreateFixtures(Collider2D& collider, Body& body) {
    const Vec2 scale = WorldScale(collider.transform());
    // Box2D shapes have no scale of their own; the scale is built into their points.
    // SyncFromTransform compares this value to tell when they must be rebuilt.
    collider.builtScale_ = scale;
    // A collider without a material gets the struct's defaults: friction 0.4 and no bounce.
    const PhysicsMaterial2D defaults;
    const PhysicsMaterial2D& material = collider.material_ ? *collider.material_ : defaults;
    // The member list is used as scratch space, which keeps its storage from one collider to the
    // next.
    std::vector<ConvexShape>& pieces = shapes_;
    pieces.clear();
    collider.AppendShapes(scale, pieces);
    collider.fixtures_.reserve(pieces.size());
    PieceShape shape;
    for (const ConvexShape& piece : pieces) {
        ToBox2D(piece, shape);
        if (!shape.shape) continue;
        // The density is left at Box2D's default of 0, so ApplyMass has to follow once the
        // fixtures are in place.
        b2FixtureDef def;
        def.shape = shape.shape;
        def.isSensor = collider.isTrigger_;
        def.friction = material.friction;
        def.restitution = material.bounciness;
        def.userData.pointer = FixtureTag(collider);
        collider.fixtures_.push_back(body.body->CreateFixture(&def));
    }
    // A collider that supplied no pieces gets no warning; this is for pieces that were all turned
    // away.
    if (!pieces.empty() && collider.fixtures_.empty())
        Log::Warning(Describe(collider) + ": its shape is too small or too flat for physics; it has none");
}

void World2D::DestroyFixtures(Collider2D& collider, Body& body) {
    for (b2Fixture* f : collider.fixtures_) body.body->DestroyFixture(f);
    collider.fixtures_.clear();
}

void World2D::ApplyType(Body& body) {
    b2BodyType type = !body.rigidbody ? b2_staticBody : body.rigidbody->isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
    // Changing the type makes Box2D recompute the mass from the densities, so a body that becomes
    // dynamic needs ApplyMass afterwards.
    if (body.body->GetType() != type) body.body->SetType(type);
}

// Box2D derives mass from shape densities; the body's mass is set, so the densities are chosen to
// give exactly that mass, with the inertia and centre the shapes imply. Box2D would work these out
// again from the densities (ResetMassData); they are summed here once instead.
void World2D::ApplyMass(Body& body) {
    if (body.body->GetType() != b2_dynamicBody || !body.rigidbody) return;
    const float mass = body.rigidbody->mass_;
    float area = 0, unitInertia = 0;  // at density 1, the inertia about the body's origin
    b2Vec2 firstMoment(0, 0);
    for (b2Fixture* f = body.body->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData unit;
        // At density 1 the mass of a shape equals its area.
        f->GetShape()->ComputeMass(&unit, 1.0f);
        area += unit.mass;
        firstMoment += unit.mass * unit.center;
        unitInertia += unit.I;
    }
    // With mass 6 and shapes of area 1 and 2, the density is 2 and the shapes weigh 2 and 4.
    // Overlapping shapes count in full, and a body without shapes gets 0 instead of a division by
    // zero.
    const float density = area > 0 ? mass / area : 0;
    // Box2D reads the densities again whenever it changes the body's type.
    for (b2Fixture* f = body.body->GetFixtureList(); f; f = f->GetNext()) f->SetDensity(density);
    b2MassData data;
    data.mass = mass;
    if (mass > 0 && area > 0) {
        data.center = (1.0f / area) * firstMoment;
        // SetMassData expects the inertia about the body's origin and takes off the part due to
        // the centre's offset itself.
        data.I = unitInertia * density;
    } else {
        // Without any area the mass sits at the origin, and with an inertia of 0 torques do not
        // turn the body.
        data.center.SetZero();
        data.I = 0;
    }
    body.body->SetMassData(&data);
}

void World2D::AddCollider(Collider2D& collider) {
    if (collider.inWorld_) return;
    Body& body = BodyFor(collider.gameObject());
    collider.inWorld_ = true;
    body.colliders.push_back(&collider);
    CreateFixtures(collider, body);
    ApplyMass(body);
}

void World2D::RemoveCollider(Collider2D& collider, bool notify) {
    if (!collider.inWorld_) return;
    collider.inWorld_ = false;
    // The pairs end now, but their exit calls wait until the fixtures and perhaps the body are
    // gone, because the hooks may add or remove colliders themselves.
    std::vector<TriggerContacts::Pair> ended = triggers_.End(collider);
    if (Body* body = Find(collider.gameObject())) {
        DestroyFixtures(collider, *body);
        std::erase(body->colliders, &collider);
        // The body stays while a rigid body or another collider needs it; the set mass is then
        // spread over the remaining shapes.
        if (body->rigidbody || !body->colliders.empty()) ApplyMass(*body);
        else Drop(*body);
    }
    // With notify false the pairs end silently. The entry may have been dropped above, so it is
    // not used after the calls.
    if (notify) TriggerContacts::DeliverExits(ended);
}

void World2D::RebuildCollider(Collider2D& collider) {
    if (!collider.inWorld_) return;
    Body* body = Find(collider.gameObject());
    if (!body) return;
    // Trigger pairs are keyed by collider, not by fixture, so a rebuild does not end them. The
    // next Update decides whether they still overlap.
    DestroyFixtures(collider, *body);
    CreateFixtures(collider, *body);
    ApplyMass(*body);
}

void World2D::AddBody(RigidBody2D& rigidbody) {
    if (rigidbody.body_) return;
    // A new body is made with its type at once, rather than made static and changed.
    Body& body = BodyFor(rigidbody.gameObject(), rigidbody.isKinematic_ ? b2_kinematicBody : b2_dynamicBody);
    // Both links must be in place before ApplySettings: it returns early without body_, and
    // ApplyType takes the type from the entry's rigidbody.
    body.rigidbody = &rigidbody;
    rigidbody.body_ = body.body;
    ApplySettings(rigidbody);
    // Box2D ignores velocities on static bodies. A body that had colliders only is static until
    // ApplySettings has changed its type, so the velocities come after it.
    body.body->SetLinearVelocity(ToB2(rigidbody.velocity_));
    body.body->SetAngularVelocity(rigidbody.angularVelocity_ * kDeg2Rad);
    // Comes last because a nonzero velocity wakes the body. StartAsleep also clears the velocities
    // just set, as Box2D does when a body goes to sleep.
    body.body->SetAwake(rigidbody.sleepMode_ != RigidbodySleepMode2D::StartAsleep);
}

void World2D::RemoveBody(RigidBody2D& rigidbody) {
    b2Body* b = rigidbody.body_;
    if (!b) return;
    // The body's motion is kept for when it comes back.
    rigidbody.velocity_ = FromB2(b->GetLinearVelocity());
    rigidbody.angularVelocity_ = b->GetAngularVelocity() * kRad2Deg;
    // Cleared before Drop, which would leave it pointing at a destroyed body.
    rigidbody.body_ = nullptr;
    rigidbody.hasMoveTarget_ = false;
    Body* body = Find(rigidbody.gameObject());
    if (!body) return;
    body->rigidbody = nullptr;
    // With colliders left the body stays in the world and turns static, since its rigidbody is
    // already null here.
    if (body->colliders.empty()) Drop(*body);
    else ApplyType(*body);
}

void World2D::ApplySettings(RigidBody2D& rigidbody) {
    b2Body* b = rigidbody.body_;
    Body* body = b ? Find(rigidbody.gameObject()) : nullptr;
    if (!body) return;
    ApplyType(*body);
    b->SetLinearDamping(rigidbody.drag_);
    b->SetAngularDamping(rigidbody.angularDrag_);
    b->SetGravityScale(rigidbody.gravityScale_);
    b->SetFixedRotation(rigidbody.fixedAngle_);
    b->SetBullet(rigidbody.collisionDetection_ == CollisionDetectionMode2D::Continuous);
    b->SetSleepingAllowed(rigidbody.sleepMode_ != RigidbodySleepMode2D::NeverSleep);
    // Comes last because a change of type or of fixed rotation makes Box2D reset the mass from the
    // densities; this puts the exact value back.
    ApplyMass(*body);
}

void World2D::SyncFromTransform(Body& body) {
    const Transform& t = body.object->transform();
    const Vec2 position = WorldPosition(t);
    const Quat rotation = t.rotation();
    // The angle (a costly function of the rotation) is only worked out when the rotation changed.
    const bool turned = rotation != body.seenRotation && rotation.ZDegrees() != body.seenRotation.ZDegrees();
    if (position != body.seenPosition || turned) {
        body.body->SetTransform(ToB2(position), rotation.ZDegrees() * kDeg2Rad);
        // SetTransform does not wake a sleeping body, which could otherwise hang in the air at its
        // new place.
        if (body.body->GetType() != b2_staticBody) body.body->SetAwake(true);
        RememberPose(body);
    }
    bool reshaped = false;
    for (Collider2D* c : body.colliders) {
        // The comparison is exact, so an object whose scale changes steadily gets new fixtures at
        // each sync.
        if (WorldScale(c->transform()) == c->builtScale_) continue;
        DestroyFixtures(*c, body);
        CreateFixtures(*c, body);
        reshaped = true;
    }
    // New fixtures have density 0 and another area, so the mass is spread again.
    if (reshaped) ApplyMass(body);
}

void World2D::WriteToTransform(Body& body) {
    if (body.body->GetType() == b2_staticBody) return;
    const b2Vec2 position = body.body->GetPosition();
    const float angle = body.body->GetAngle();
    // Compared with the pose at the last copy, so a resting body leaves its transform untouched.
    const bool moved = position != body.bodyPosition;
    const bool turned = angle != body.bodyAngle;
    if (!moved && !turned) return;
    Transform& t = body.object->transform();
    if (moved) t.SetPosition({position.x, position.y, t.position().z});
    // The new rotation is about z alone, so a tilt about x or y is lost once the body turns. If it
    // only moved, the rotation stays as it was.
    if (turned) t.SetRotation(Quat::FromZ(angle * kRad2Deg));
    // Without this the next sync would take these writes for a move made by game code and set the
    // body's transform again.
    RememberPose(body);
}

void World2D::SyncTransforms() {
    // Syncing may replace fixtures, but it neither creates nor destroys bodies, so walking Box2D's
    // list is not disturbed.
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
        SyncFromTransform(*reinterpret_cast<Body*>(b->GetUserData().pointer));
}

void World2D::FixedStep() {
    const float dt = Time::fixedDeltaTime();
    // Runs before the move targets are applied, so a MovePosition target wins over a transform
    // moved in the same step.
    SyncTransforms();
    // MovePosition: the body is put at its target, and the step resolves what it now overlaps.
    // (Box2D caps a step's travel, so a velocity that carries it there could fall short.)
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
        RigidBody2D* rb = reinterpret_cast<Body*>(b->GetUserData().pointer)->rigidbody;
        if (!rb || !rb->hasMoveTarget_) continue;
        rb->hasMoveTarget_ = false;
        // The pose is deliberately not remembered here: its difference from the last copy is what
        // makes WriteToTransform carry the move over to the transform.
        b->SetTransform(ToB2(rb->moveTarget_), b->GetAngle());
        b->SetAwake(true);
    }
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
        WriteToTransform(*reinterpret_cast<Body*>(b->GetUserData().pointer));
    // Comes after Step, during which Box2D allows no bodies to be created or destroyed, and after
    // the transforms are written, so the hooks see the new poses and may change the world.
    triggers_.Update(world_);
}

void World2D::OnSceneUnloading(Scene& scene) {
    // The scene's objects go without trigger calls: nothing of it should run any more.
    for (auto it = bodies_.begin(); it != bodies_.end();) {
        Body& body = it->second;
        if (body.object->scene() != &scene) {
            ++it;
            continue;
        }
        for (Collider2D* c : body.colliders) {
            // The returned pairs are discarded, so no exit calls go out.
            triggers_.End(*c);
            // The pointers are just forgotten, since DestroyBody below frees the fixtures.
            c->fixtures_.clear();
            c->inWorld_ = false;
        }
        // A later RemoveBody for this component then returns at once. The velocity is not saved on
        // this path.
        if (body.rigidbody) body.rigidbody->body_ = nullptr;
        world_.DestroyBody(body.body);
        it = bodies_.erase(it);
    }
}

std::vector<Collider2D*> World2D::CollidersAt(Vec2 point, unsigned layerMask) {
    std::vector<std::pair<float, Collider2D*>> found;
    b2AABB box;
    // A box of zero size finds the fixtures whose bounding box covers the point; TestPoint then
    // checks the real shape.
    box.lowerBound = box.upperBound = ToB2(point);
    QueryFixtures(world_, box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (!InMask(*c, layerMask) || !f->TestPoint(ToB2(point))) return true;
        // Pieces of one collider can share an edge or overlap, so the point may lie in several of
        // them; the collider is listed once.
        if (std::none_of(found.begin(), found.end(), [&](auto& e) { return e.second == c; }))
            found.emplace_back(DepthOf(*c), c);
        return true;
    });
    std::sort(found.begin(), found.end(), TopmostFirst{});
    std::vector<Collider2D*> out;
    for (auto& [depth, c] : found) out.push_back(c);
    return out;
}

std::vector<Collider2D*> World2D::OverlapPointAll(Vec2 point, unsigned layerMask) {
    SyncTransforms();
    return CollidersAt(point, layerMask);
}

std::vector<RaycastHit2D> World2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, unsigned layerMask) {
    SyncTransforms();
    const Vec2 dir = direction.Normalized();
    // An infinite distance becomes 10000. Zero, negative and NaN distances become 0, which leaves
    // just the probe of the starting point.
    const float length = distance > 0 ? std::min(distance, Physics2D::kLongestRay) : 0.0f;
    std::vector<RaycastHit2D> hits;
    // Box2D's ray cast does not report a shape that contains the ray's start, so those colliders
    // come from a point query.
    for (Collider2D* c : CollidersAt(origin, layerMask)) hits.push_back({c, c->attachedRigidbody(), origin, -dir, 0, 0});
    if (dir != Vec2{} && length > 0) {
        RayCastFixtures(world_, ToB2(origin), ToB2(origin + dir * length),
                        [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
                            Collider2D* c = ColliderOf(f);
                            if (!InMask(*c, layerMask)) return;
                            // The fraction is relative to the clamped length: 0.25 of a ray of
                            // length 8 is a distance of 2.
                            RaycastHit2D hit{c, c->attachedRigidbody(), FromB2(point), FromB2(normal), fraction * length, fraction};
                            // A collider in several pieces is hit where the ray first enters it.
                            auto same = std::find_if(hits.begin(), hits.end(), [&](auto& h) { return h.collider == c; });
                            // Box2D does not report fixtures in order of distance, so a later
                            // piece may be the nearer one. A collider found around the origin has
                            // fraction 0 and is not replaced.
                            if (same == hits.end()) hits.push_back(hit);
                            else if (fraction < same->fraction) *same = hit;
                        });
    }
    // The depth is read once per hit and stored beside it, not looked up again in each comparison
    // of the sort.
    std::vector<std::pair<float, RaycastHit2D>> ordered;
    for (auto& h : hits) ordered.emplace_back(DepthOf(*h.collider), h);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        if (a.second.distance != b.second.distance) return a.second.distance < b.second.distance;
        return TopmostFirst{}({a.first, a.second.collider}, {b.first, b.second.collider});
    });
    std::vector<RaycastHit2D> out;
    for (auto& [depth, h] : ordered) out.push_back(h);
    return out;
}

Bounds2D World2D::BoundsOf(const Collider2D& collider) {
    SyncTransforms();
    Bounds2D box;
    bool empty = true;
    for (const b2Fixture* f : collider.fixtures_) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        if (f->GetType() == b2Shape::e_circle) {
            auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
            // Turning a circle does not change its box, so the centre alone is transformed. The
            // radius already includes the scale.
            Vec2 c = FromB2(b2Mul(xf, circle->m_p));
            Vec2 r{circle->m_radius, circle->m_radius};
            Grow(box, empty, c - r, c + r);
            continue;
        }
        auto* polygon = static_cast<const b2PolygonShape*>(f->GetShape());
        for (int32 i = 0; i < polygon->m_count; ++i) {
            Vec2 v = FromB2(b2Mul(xf, polygon->m_vertices[i]));
            Grow(box, empty, v, v);
        }
    }
    // A collider without fixtures, for instance one that is too flat, gets a box of zero size at
    // its object's position.
    if (empty) {
        Vec2 at = WorldPosition(collider.transform());
        box = {at, at};
    }
    return box;
}

bool World2D::Contains(const Collider2D& collider, Vec2 point) {
    SyncTransforms();
    // A collider made of several pieces contains the point if one piece does; without fixtures the
    // answer is false.
    return std::any_of(collider.fixtures_.begin(), collider.fixtures_.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(ToB2(point)); });
}

}  // namespace md
