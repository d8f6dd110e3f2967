// SPDX-License-Identifier: MIT
// Line slices (every object a world line crosses falls in two) and explosions (random slices
// through one object and its pieces, then a push upwards).

#include <algorithm>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/fruitslice/slicer/ColliderOutline.h"
#include "games/fruitslice/slicer/SlicedSprite.h"
#include "games/fruitslice/slicer/SpriteCutter.h"

namespace md {

namespace {

// Any negative limit turns the depth test in SliceSpritesInternal off. A limit of 0 is a real
// limit: source pictures are still cut, but a piece whose count is 0 or more is left alone.
constexpr int kNoDepthLimit = -1;
const std::string kAnyTag;
// The explosion's cut lines pass this share of the picture's diagonal away from its centre.
constexpr float kCutOffsetShare = 0.65f;

}  // namespace

// --- Public slice forms ------------------------------------------------------------------------

void SpriteCutter::SliceAllSprites(Vec3 worldStartPoint, Vec3 worldEndPoint) {
    SliceSpritesInternal(worldStartPoint, worldEndPoint, nullptr, 0, true, kNoDepthLimit, nullptr, Layers::AllLayers, kAnyTag);
}

void SpriteCutter::SliceAllSprites(Vec3 worldStartPoint, Vec3 worldEndPoint, unsigned layerMask) {
    SliceSpritesInternal(worldStartPoint, worldEndPoint, nullptr, 0, true, kNoDepthLimit, nullptr, layerMask, kAnyTag);
}

void SpriteCutter::SliceAllSprites(Vec3 worldStartPoint, Vec3 worldEndPoint, const std::string& tag) {
    SliceSpritesInternal(worldStartPoint, worldEndPoint, nullptr, 0, true, kNoDepthLimit, nullptr, Layers::AllLayers, tag);
}

void SpriteCutter::SliceAllSprites(Vec3 worldStartPoint, Vec3 worldEndPoint, bool destroySlicedObjects,
                                   SpriteCutInfoList* slicedObjectInfo) {
    SliceSpritesInternal(worldStartPoint, worldEndPoint, nullptr, 0, destroySlicedObjects, kNoDepthLimit,
                         slicedObjectInfo, Layers::AllLayers, kAnyTag);
}

void SpriteCutter::SliceAllSprites(Vec3 worldStartPoint, Vec3 worldEndPoint, bool destroySlicedObjects,
                                   SpriteCutInfoList* slicedObjectInfo, const std::string& tag) {
    SliceSpritesInternal(worldStartPoint, worldEndPoint, nullptr, 0, destroySlicedObjects, kNoDepthLimit,
                         slicedObjectInfo, Layers::AllLayers, tag);
}

void SpriteCutter::SliceAllSprites(Vec3 worldStartPoint, Vec3 worldEndPoint, bool destroySlicedObjects,
                                   SpriteCutInfoList* slicedObjectInfo, unsigned layerMask) {
    SliceSpritesInternal(worldStartPoint, worldEndPoint, nullptr, 0, destroySlicedObjects, kNoDepthLimit,
                         slicedObjectInfo, layerMask, kAnyTag);
}

void SpriteCutter::SliceAllSprites(Vec3 worldStartPoint, Vec3 worldEndPoint, bool destroySlicedObjects,
                                   int maxCutDepth, SpriteCutInfoList* slicedObjectInfo) {
    SliceSpritesInternal(worldStartPoint, worldEndPoint, nullptr, 0, destroySlicedObjects, maxCutDepth,
                         slicedObjectInfo, Layers::AllLayers, kAnyTag);
}

void SpriteCutter::SliceAllSprites(Vec3 worldStartPoint, Vec3 worldEndPoint, bool destroySlicedObjects,
                                   int maxCutDepth, SpriteCutInfoList* slicedObjectInfo, unsigned layerMask) {
    SliceSpritesInternal(worldStartPoint, worldEndPoint, nullptr, 0, destroySlicedObjects, maxCutDepth,
                         slicedObjectInfo, layerMask, kAnyTag);
}

void SpriteCutter::SliceSprite(Vec3 worldStartPoint, Vec3 worldEndPoint, SceneObject* sprite) {
    SliceSprite(worldStartPoint, worldEndPoint, sprite, true, kNoDepthLimit, nullptr);
}

void SpriteCutter::SliceSprite(Vec3 worldStartPoint, Vec3 worldEndPoint, SceneObject* sprite,
                               bool destroySlicedObjects, SpriteCutInfoList* slicedObjectInfo) {
    SliceSprite(worldStartPoint, worldEndPoint, sprite, destroySlicedObjects, kNoDepthLimit, slicedObjectInfo);
}

void SpriteCutter::SliceSprite(Vec3 worldStartPoint, Vec3 worldEndPoint, SceneObject* sprite,
                               bool destroySlicedObjects, int maxCutDepth, SpriteCutInfoList* slicedObjectInfo) {
    // A null sprite has to stop here, because SliceSpritesInternal reads a null spriteObject as
    // "no filter" and would cut everything on the line.
    if (!sprite) return;
    SliceSpritesInternal(worldStartPoint, worldEndPoint, sprite, 0, destroySlicedObjects, maxCutDepth,
                         slicedObjectInfo, Layers::AllLayers, kAnyTag);
}

// --- The core ----------------------------------------------------------------------------------

void SpriteCutter::SliceSpritesInternal(Vec3 worldStartPoint, Vec3 worldEndPoint, SceneObject* spriteObject,
                                        int spriteInstanceID, bool destroySlicedObjects, int maxCutDepth,
                                        SpriteCutInfoList* slicedObjectInfo, unsigned layerMask,
                                        const std::string& tag) {
    // Each object on the line passes a chain of filters, then its outline is split in local space,
    // and two pieces take its place. An object that fails a filter is skipped and the loop goes on
    // with the next one.
    const Vec3 direction = (worldEndPoint - worldStartPoint).Normalized();
    const float length = Vec3::Distance(worldStartPoint, worldEndPoint);
    // Both lists are taken before any piece exists, so this call never cuts its own pieces.
    const std::vector<RaycastHit2D> forward =
        Physics2D::RaycastAll(worldStartPoint.xy(), direction.xy(), length, layerMask);
    // A ray reports the point where it enters a collider, so casting the same segment from its far
    // end gives the point where the forward line leaves that collider.
    const std::vector<RaycastHit2D> backward =
        Physics2D::RaycastAll(worldEndPoint.xy(), -direction.xy(), length, layerMask);
    // When the two casts disagree on the number of hits the whole call ends, so objects that were
    // crossed completely stay uncut as well.
    if (forward.size() != backward.size()) return;

    for (const RaycastHit2D& entry : forward) {
        // Hits are paired by collider and not by index, since the two casts meet the objects from
        // opposite ends.
        const auto exit = std::find_if(backward.begin(), backward.end(),
                                       [&](const RaycastHit2D& hit) { return hit.collider == entry.collider; });
        if (exit == backward.end()) continue;
        RigidBody2D* body = entry.rigidbody;
        // Both hits must belong to one non-kinematic body; the pieces are later created from that
        // body.
        if (!body || exit->rigidbody != body || body->isKinematic()) continue;

        SceneObject& object = body->gameObject();
        if (spriteObject && &object != spriteObject) continue;
        if (!tag.empty() && !object.CompareTag(tag)) continue;

        const SpriteSource source = FindSpriteSource(object);
        if (!source) continue;
        // Only pieces count their cuts; source pictures are never limited.
        if (source.sliced && maxCutDepth >= 0 && source.sliced->CutsSinceParentObject() >= maxCutDepth) continue;
        // With an id given, the line cuts only that object and pieces that report it as their
        // parent. This lets the later cuts of an explosion reach the pieces of earlier ones while
        // neighbours on the same line stay whole. An id of 0 turns the test off.
        if (spriteInstanceID != 0 && object.instanceId() != spriteInstanceID &&
            !(source.sliced && source.sliced->ParentInstanceID() == spriteInstanceID))
            continue;

        // The cut line and both hit points go into the object's own space, because the outline
        // they are compared with below is given there.
        const Mat4 toLocal = object.transform().worldToLocal();
        const Vec2 startL = toLocal.MultiplyPoint(worldStartPoint).xy();
        const Vec2 endL = toLocal.MultiplyPoint(worldEndPoint).xy();
        const Vec2 entryL = toLocal.MultiplyPoint(Vec3(entry.point)).xy();
        const Vec2 exitL = toLocal.MultiplyPoint(Vec3(exit->point)).xy();

        const std::optional<ColliderOutline> outline = SliceOutline(object);
        if (!outline) continue;
        const std::vector<Vec2>& points = outline->points;
        // The cut has to begin and end outside the outline. A segment that stops inside is
        // skipped, and it is logged only when the caller asked for one particular sprite.
        if (IsPointInsidePolygon(startL, points) || IsPointInsidePolygon(endL, points)) {
            if (s_DebugLoggingEnabled && spriteObject)
                Log::Warning("Failed to slice " + object.name() + " - start or end cut point is inside the collision mesh");
            continue;
        }
        // Each side of the line is gathered into one single outline below, while a line through a
        // shape that is not convex can leave more than two parts. Such shapes therefore pass only
        // when s_AllowConvexSlicing is set.
        if (!s_AllowConvexSlicing && !IsConvex(points)) {
            if (s_DebugLoggingEnabled) Log::Warning("Failed to slice " + object.name() + " - original shape is not convex");
            continue;
        }

        // Left of the cut direction goes to A; the right side and the line itself to B.
        std::vector<Vec2> halfA{entryL, exitL};
        // Both halves start with the entry and exit points, so they share the cut edge. Example: a
        // square from (0,0) to (2,2) cut upwards from (1,-1) to (1,3) has entry (1,0) and exit
        // (1,2); A also gets the corners with x = 0 and B those with x = 2, four points each.
        std::vector<Vec2> halfB{entryL, exitL};
        for (Vec2 p : points) (CalculateDeterminant2x3(startL, endL, p) > 0.0f ? halfA : halfB).push_back(p);
        // The points were collected as cut edge first, corners after, which is not an order around
        // the shape, so they are arranged before they are checked or used.
        const std::vector<Vec2> outlineA = ArrangeVertices(halfA);
        const std::vector<Vec2> outlineB = ArrangeVertices(halfB);
        // Both halves are checked before either piece is made; a bad half thus leaves the object
        // whole and no single piece behind.
        if (!AreVerticesAcceptable(outlineA) || !AreVerticesAcceptable(outlineB)) continue;

        // The absolute value makes the result independent of the outline's winding. Both pieces
        // receive the area of the whole, not of their own half.
        const float parentArea = std::abs(Area(points));
        const ChildSprite childA = CreateChildSprite(*body, outline->material, outlineA, parentArea);
        SceneObject& pieceA = childA.slicedSprite.gameObject();
        pieceA.SetName(object.name() + "_child1");
        const ChildSprite childB = CreateChildSprite(*body, outline->material, outlineB, parentArea);
        SceneObject& pieceB = childB.slicedSprite.gameObject();
        pieceB.SetName(object.name() + "_child2");
        InitPieceFromSource(childA.slicedSprite, childA.collider, source);
        InitPieceFromSource(childB.slicedSprite, childB.collider, source);

        SpriteCutInfo record;
        record.SlicedObject = Ref<SceneObject>(&object);
        record.ChildObjects() = {Ref<SceneObject>(&pieceA), Ref<SceneObject>(&pieceB)};
        record.SliceEnterWorldPosition = entry.point;
        record.SliceExitWorldPosition = exit->point;
        // The message goes out before the reset and the deactivation below, so at that moment the
        // record still names the source and the source is still active.
        object.SendMessage("OnSpriteSliced", Value::Any(record));
        if (slicedObjectInfo) {
            // The flag decides only whether the caller's record keeps its reference to the source.
            // The source is deactivated below in either case.
            if (destroySlicedObjects) record.SlicedObject.reset();
            slicedObjectInfo->push_back(std::move(record));
        }
        object.SetActive(false);
    }
}

bool SpriteCutter::GetSpriteBounds(const SceneObject& object, Bounds& bounds) {
    // A renderer that has a sprite comes first; a renderer without one falls through to the
    // SlicedSprite. On false, bounds is left as it was.
    if (const auto* renderer = object.GetComponent<SpriteRenderer>(); renderer && renderer->sprite) {
        bounds = renderer->sprite->frame().bounds();
        return true;
    }
    if (const auto* sliced = object.GetComponent<SlicedSprite>()) {
        bounds = sliced->SpriteBounds();
        return true;
    }
    return false;
}

// --- Explosions --------------------------------------------------------------------------------

void SpriteCutter::ExplodeSprite(SceneObject* sprite, int numCuts, float explosionForce) {
    if (!sprite) return;
    // The push works on recorded pieces, so a force needs a list even though this caller does not
    // want one. Without a force the list is null, which also leaves out the second pass over the
    // pieces after each cut.
    if (explosionForce != 0.0f) {
        SpriteCutInfoList records;
        ExplodeSprite(sprite, numCuts, explosionForce, true, &records);
    } else {
        ExplodeSprite(sprite, numCuts, explosionForce, true, nullptr);
    }
}

void SpriteCutter::ExplodeSprite(SceneObject* sprite, int numCuts, float explosionForce, bool destroySlicedObjects,
                                 SpriteCutInfoList* slicedObjectInfo) {
    Bounds bounds;
    if (!sprite || !GetSpriteBounds(*sprite, bounds)) return;

    // The id and position are read once, before the first cut deactivates the sprite, and they
    // serve all later cuts and the push.
    const int id = sprite->instanceId();
    const Vec3 P = sprite->transform().position();
    const Vec3 size = bounds.size();
    const float L1 = size.x + size.y;
    const float L2 = size.Length();

    for (int cut = 0; cut < numCuts; ++cut) {
        // The first angle turns the line, the second shifts its midpoint away from P. For a
        // picture of 3 by 4, L1 is 7 and L2 is 5: the line is 14 long and its midpoint lies 3.25
        // from P. The line itself passes between 0 and 3.25 from P, depending on how the two
        // angles meet, so a cut can miss and add no record.
        const float a1 = Random::Range(0.0f, 2.0f * kPi);
        const float a2 = Random::Range(0.0f, 2.0f * kPi);
        const Vec3 q1 = Vec3(std::sin(a1), std::cos(a1), 0.0f) * L1;
        const Vec3 q2 = Vec3(std::sin(a2), std::cos(a2), 0.0f) * L2 * kCutOffsetShare;
        const Vec3 start = P + q1 + q2;
        const Vec3 end = P - q1 + q2;

        SliceSpritesInternal(start, end, nullptr, id, destroySlicedObjects, kNoDepthLimit, slicedObjectInfo,
                             Layers::AllLayers, kAnyTag);
        if (!slicedObjectInfo) continue;

        // The same line once more through every piece recorded so far.
        s_SubSlicesCont.clear();
        // New records go to s_SubSlicesCont first, because growing the list while this loop walks
        // over it would invalidate its iterators. The list is not cleared on entry, so records the
        // caller already had in it are cut, and later pushed, too.
        for (const SpriteCutInfo& record : *slicedObjectInfo)
            for (const Ref<SceneObject>& child : record.ChildObjects())
                // A piece removed since must not widen the cut to everything on the line.
                if (SceneObject* piece = child.get())
                    SliceSpritesInternal(start, end, piece, 0, destroySlicedObjects, kNoDepthLimit, &s_SubSlicesCont,
                                         Layers::AllLayers, kAnyTag);
        // Once appended, the new pieces are themselves cut by the lines of the following rounds.
        slicedObjectInfo->insert(slicedObjectInfo->end(), s_SubSlicesCont.begin(), s_SubSlicesCont.end());
    }

    if (!slicedObjectInfo) return;
    // The push comes after the last cut. The force is vertical but acts at the sprite's original
    // position, so a piece whose centre of mass lies to one side of it also starts to spin. A
    // negative force pushes down.
    for (const SpriteCutInfo& record : *slicedObjectInfo)
        for (const Ref<SceneObject>& child : record.ChildObjects())
            if (SceneObject* piece = child.get())
                if (auto* body = piece->GetComponent<RigidBody2D>()) body->AddForceAtPosition({0.0f, explosionForce}, P.xy());
}

}  // namespace md
