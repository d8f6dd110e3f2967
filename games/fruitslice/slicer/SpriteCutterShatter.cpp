// SPDX-License-Identifier: MIT
// Shattering: an object becomes the triangles of its outline, pushed apart from its position.

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/fruitslice/slicer/ColliderOutline.h"
#include "games/fruitslice/slicer/PiecePool.h"
#include "games/fruitslice/slicer/SlicedSprite.h"
#include "games/fruitslice/slicer/SpriteCutter.h"

namespace md {

namespace {

// Smaller outlines are already triangles, which are never shattered again.
constexpr size_t kMinShatterPoints = 4;
// How far along the way to a triangle's centroid the push is aimed (not quite a third).
constexpr float kCentroidShare = 0.33f;

// An area the mass can be shared out by: a piece of infinite mass stops the physics.
bool HasArea(float area) { return std::isfinite(area) && area > 0.0f; }

}  // namespace

SpriteCutter::SpriteSource SpriteCutter::FindSpriteSource(const SceneObject& object) {
    // A renderer without a picture has nothing to show in the pieces.
    auto* renderer = object.GetComponent<SpriteRenderer>();
    if (renderer && renderer->sprite && renderer->sprite->frame().texture) return {renderer, nullptr};
    return {nullptr, object.GetComponent<SlicedSprite>()};
}

SpriteCutter::ChildSprite SpriteCutter::CreateChildSprite(RigidBody2D& body,
                                                          const std::shared_ptr<PhysicsMaterial2D>& material,
                                                          std::vector<Vec2> spriteVertices, float parentArea) {
    const float childArea = GetArea(spriteVertices);
    const SceneObject& source = body.gameObject();
    // Inactive while it is set up: the physics world then builds the body and its shape once,
    // with every setting in place, when the piece comes to life below.
    const PiecePool::Piece piece = PiecePool::Take(*source.scene(), source.transform().parent());
    piece.object.transform().SetPosition(source.transform().position());
    piece.object.transform().SetRotation(source.transform().rotation());
    piece.object.transform().SetLocalScale(source.transform().localScale());

    RigidBody2D& pieceBody = piece.body;
    pieceBody.SetMass(childArea / parentArea * body.mass());
    pieceBody.SetDrag(body.drag());
    pieceBody.SetAngularDrag(body.angularDrag());
    pieceBody.SetGravityScale(body.gravityScale());
    pieceBody.SetFixedAngle(body.fixedAngle());
    pieceBody.SetKinematic(body.isKinematic());
    pieceBody.SetInterpolation(body.interpolation());
    pieceBody.SetSleepMode(body.sleepMode());
    pieceBody.SetCollisionDetectionMode(body.collisionDetectionMode());
    pieceBody.SetVelocity(body.velocity());
    pieceBody.SetAngularVelocity(body.angularVelocity());

    piece.collider.SetPoints(std::move(spriteVertices));
    piece.collider.SetSharedMaterial(material);
    piece.collider.SetTrigger(false);
    piece.collider.SetOffset({});
    piece.object.SetActive(true);
    return {piece.slicedSprite, piece.collider, pieceBody};
}

void SpriteCutter::InitPieceFromSource(SlicedSprite& piece, PolygonCollider2D& collider, const SpriteSource& source) {
    if (source.renderer)
        piece.InitFromPlainSprite(*source.renderer, collider);
    else
        piece.InitFromSlicedSprite(*source.sliced, collider);
}

void SpriteCutter::ShatterSprite(SceneObject& spriteObject, float explosionForce) {
    ShatterSprite(spriteObject, explosionForce, true, nullptr, 0);
}

void SpriteCutter::ShatterSprite(SceneObject& spriteObject, float explosionForce, bool destroySlicedObjects,
                                 SpriteCutInfoList* slicedObjectInfo, int vectorIndex) {
    Log::Info("Destroyed: " + spriteObject.tag());
    // The game reacts to every touch, whether or not the object then breaks.
    if (s_ShatterReaction) s_ShatterReaction(spriteObject);

    auto* body = spriteObject.GetComponent<RigidBody2D>();
    if (!body) {
        Log::Warning("Could not shatter sprite - no attached rigidbody");
        return;
    }
    const SpriteSource source = FindSpriteSource(spriteObject);
    if (!source) return;
    const std::optional<ColliderOutline> outline = ShatterOutline(spriteObject, vectorIndex);
    if (!outline || outline->points.size() < kMinShatterPoints) return;
    const std::vector<Vec2>& points = outline->points;
    const std::vector<int> triangles = Triangulate(points);
    const float parentArea = std::abs(Area(points));
    // Each piece weighs its share of the outline's area, so an outline without one (a figure
    // eight, a point at infinity) has nothing to share out.
    if (!triangles.empty() && !HasArea(parentArea)) {
        Log::Warning("Could not shatter " + spriteObject.name() + " - its outline has no area");
        return;
    }

    SpriteCutInfo* record = nullptr;
    if (slicedObjectInfo) {
        record = &slicedObjectInfo->emplace_back();
        if (!destroySlicedObjects) record->SlicedObject = Ref<SceneObject>(&spriteObject);
    }

    const Vec2 P = spriteObject.transform().position().xy();
    const std::string pieceName = spriteObject.name() + "_child";
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vec2 a = points[triangles[t]], b = points[triangles[t + 1]], c = points[triangles[t + 2]];
        const ChildSprite child = CreateChildSprite(*body, outline->material, {a, b, c}, parentArea);
        SceneObject& piece = child.slicedSprite.gameObject();
        piece.SetName(pieceName);
        InitPieceFromSource(child.slicedSprite, child.collider, source);

        const Vec2 direction = ((P + (a + b + c) * kCentroidShare) - P).Normalized();
        child.body.AddForceAtPosition(direction * explosionForce, P);
        if (record) record->ChildObjects().emplace_back(&piece);
    }

    if (destroySlicedObjects)
        Destroy(spriteObject);
    else
        spriteObject.SetActive(false);
}

}  // namespace md
