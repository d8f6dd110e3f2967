// SPDX-License-Identifier: MIT
#pragma once
// Breaks 2D physics objects that show a sprite into physics pieces. The class has only
// class-level state and operations.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "games/fruitslice/slicer/SpriteCutInfo.h"

namespace md {

class PolygonCollider2D;
class RigidBody2D;
class SlicedSprite;
class SpriteRenderer;
struct PhysicsMaterial2D;

class SpriteCutter {
public:
    // --- Settings -------------------------------------------------------------------------

    // Gates the cutter's slice and vertex warnings; on by default.
    static bool DebugLoggingEnabled() { return s_DebugLoggingEnabled; }
    static void SetDebugLoggingEnabled(bool enabled) { s_DebugLoggingEnabled = enabled; }

    // What touching an object means to the game (points, sounds, the end of a round), by its tag.
    // The game installs it; a shatter runs it before it looks at whether the object can break.
    using ShatterReaction = std::function<void(SceneObject& shattered)>;
    static void SetShatterReaction(ShatterReaction reaction) { s_ShatterReaction = std::move(reaction); }

    // --- Shatter --------------------------------------------------------------------------
    // Replaces an object by the triangles of its collider outline and pushes them apart from its
    // position. A breakable object has a 2D rigid body, a sprite renderer or a SlicedSprite, and a
    // polygon, box or circle collider (looked for in that order). Outlines of fewer than four
    // points are left alone, so triangle pieces never break again.

    static void ShatterSprite(SceneObject& spriteObject, float explosionForce);
    // Appends one record to `slicedObjectInfo` when given; the record names the source only when
    // it is kept (deactivated) rather than destroyed. `vectorIndex` picks how a box splits.
    static void ShatterSprite(SceneObject& spriteObject, float explosionForce, bool destroySlicedObjects,
                              SpriteCutInfoList* slicedObjectInfo, int vectorIndex);

    // --- Line slices ----------------------------------------------------------------------
    // Cut every eligible object the world line crosses into two pieces. The source stays in the
    // scene, deactivated; `destroySlicedObjects` only decides whether its record still names it.
    // `maxCutDepth` below 0 means no limit on how often pieces are cut again.

    static void SliceAllSprites(Vec3 worldStartPoint, Vec3 worldEndPoint);
    static void SliceAllSprites(Vec3 worldStartPoint, Vec3 worldEndPoint, unsigned layerMask);
    static void SliceAllSprites(Vec3 worldStartPoint, Vec3 worldEndPoint, const std::string& tag);
    static void SliceAllSprites(Vec3 worldStartPoint, Vec3 worldEndPoint, bool destroySlicedObjects,
                                SpriteCutInfoList* slicedObjectInfo);
    static void SliceAllSprites(Vec3 worldStartPoint, Vec3 worldEndPoint, bool destroySlicedObjects,
                                SpriteCutInfoList* slicedObjectInfo, const std::string& tag);
    static void SliceAllSprites(Vec3 worldStartPoint, Vec3 worldEndPoint, bool destroySlicedObjects,
                                SpriteCutInfoList* slicedObjectInfo, unsigned layerMask);
    static void SliceAllSprites(Vec3 worldStartPoint, Vec3 worldEndPoint, bool destroySlicedObjects, int maxCutDepth,
                                SpriteCutInfoList* slicedObjectInfo);
    static void SliceAllSprites(Vec3 worldStartPoint, Vec3 worldEndPoint, bool destroySlicedObjects, int maxCutDepth,
                                SpriteCutInfoList* slicedObjectInfo, unsigned layerMask);

    // The same for one object only; nothing happens when `sprite` is none.
    static void SliceSprite(Vec3 worldStartPoint, Vec3 worldEndPoint, SceneObject* sprite);
    static void SliceSprite(Vec3 worldStartPoint, Vec3 worldEndPoint, SceneObject* sprite, bool destroySlicedObjects,
                            SpriteCutInfoList* slicedObjectInfo);
    static void SliceSprite(Vec3 worldStartPoint, Vec3 worldEndPoint, SceneObject* sprite, bool destroySlicedObjects,
                            int maxCutDepth, SpriteCutInfoList* slicedObjectInfo);

    // --- Explosions -----------------------------------------------------------------------
    // `numCuts` random lines through the object and its pieces, then an upward push of
    // `explosionForce` on every piece recorded. The short form keeps records (and so reaches the
    // pieces of earlier cuts) only when there is a force to give.
    static void ExplodeSprite(SceneObject* sprite, int numCuts, float explosionForce);
    static void ExplodeSprite(SceneObject* sprite, int numCuts, float explosionForce, bool destroySlicedObjects,
                              SpriteCutInfoList* slicedObjectInfo);

    // --- Polygon geometry -----------------------------------------------------------------
    // Outlines are in an object's local coordinates. Everything is 32-bit float and follows a
    // fixed order of operations, so that results (which triangle comes first, which side of a
    // line a point falls on) are reproducible bit for bit.

    // Orders 2-vectors by x only; y is never looked at.
    struct VectorComparer {
        static int Compare(Vec2 a, Vec2 b);
    };

    // Signed area, positive for a counter-clockwise outline; 0 for no points.
    static float Area(const std::vector<Vec2>& points);
    // Unsigned area; 0 for fewer than two points.
    static float GetArea(const std::vector<Vec2>& points);

    // Ear clipping: three point indices per triangle, the whole list reversed at the end (last
    // ear first, each one clockwise). A convex outline of n points gives n - 2 triangles. When no
    // valid ear is left before the end (a repeated point, a straight run of points, an outline
    // touching itself), the rest is clipped loop by loop so that the triangles still cover the
    // whole area; what has no area (all points on a line) gives no triangles.
    static std::vector<int> Triangulate(const std::vector<Vec2>& points);
    // Whether the corner (V[u], V[v], V[w]) is an ear of the first n entries of V; u, v and w
    // follow one another round those n (a corner that is no corner is no ear).
    static bool Snip(const std::vector<Vec2>& points, int u, int v, int w, int n, const std::vector<int>& V);
    // Whether P lies in the counter-clockwise triangle ABC; its edges and corners count as inside.
    static bool InsideTriangle(Vec2 A, Vec2 B, Vec2 C, Vec2 P);

    // (end - start) x (point - start): positive when point lies left of the line start -> end.
    static float CalculateDeterminant2x3(Vec2 start, Vec2 end, Vec2 point);
    // a.x * b.y - a.y * b.x.
    static float CalculateDeterminant2x2(Vec2 a, Vec2 b);

    // True unless the outline changes its sense of turning; straight corners are accepted.
    static bool IsConvex(const std::vector<Vec2>& vertices);
    // Whether an outline may become a piece; warns why not while debug logging is on.
    static bool AreVerticesAcceptable(const std::vector<Vec2>& vertices);
    // Winding-number test.
    static bool IsPointInsidePolygon(Vec2 pos, const std::vector<Vec2>& points);
    // Sorts vertices by x in place and returns them as an outline: from the leftmost point along
    // the points below the line leftmost -> rightmost, then back along those on or above it.
    static std::vector<Vec2> ArrangeVertices(std::vector<Vec2>& vertices);

    // Shatter outline of a box collider of the given size. Its triangulation always cuts along
    // the line from its second to its fourth point, so the box splits along the swipe direction:
    // i = 0 and 1 the two diagonals, 2 horizontal, 3 vertical. Any other i gives four zero
    // points, which make no triangles.
    static std::array<Vec2, 4> VectorArray(int i, Vec2 boxSize);

private:
    // A new piece of `body`'s object: same parent and place, the given outline as its polygon
    // collider, a mass by its share of the source's area, the source body's settings and motion.
    // The caller names it and initialises its SlicedSprite.
    struct ChildSprite {
        SlicedSprite& slicedSprite;
        PolygonCollider2D& collider;
        RigidBody2D& body;
    };
    static ChildSprite CreateChildSprite(RigidBody2D& body, const std::shared_ptr<PhysicsMaterial2D>& material,
                                         std::vector<Vec2> spriteVertices, float parentArea);
    // What a piece shows: the picture of a sprite renderer (looked for first), else the picture of
    // the piece it is cut from.
    struct SpriteSource {
        SpriteRenderer* renderer = nullptr;
        SlicedSprite* sliced = nullptr;
        explicit operator bool() const { return renderer || sliced; }
    };
    static SpriteSource FindSpriteSource(const SceneObject& object);
    static void InitPieceFromSource(SlicedSprite& piece, PolygonCollider2D& collider, const SpriteSource& source);

    // The core of every line slice. `spriteObject` (when given) and `tag` (when not empty) narrow
    // the objects cut; a `spriteInstanceID` other than 0 keeps to that object and its pieces.
    static void SliceSpritesInternal(Vec3 worldStartPoint, Vec3 worldEndPoint, SceneObject* spriteObject,
                                     int spriteInstanceID, bool destroySlicedObjects, int maxCutDepth,
                                     SpriteCutInfoList* slicedObjectInfo, unsigned layerMask, const std::string& tag);
    // The local bounds of the object's picture or piece; false when it has neither.
    static bool GetSpriteBounds(const SceneObject& object, Bounds& bounds);

    // --- Class-level state ----------------------------------------------------------------

    inline static bool s_DebugLoggingEnabled = true;
    // While false, outlines and cut halves must be convex.
    inline static bool s_AllowConvexSlicing = false;
    // Scratch list of the explosion's second round of cuts.
    inline static SpriteCutInfoList s_SubSlicesCont;
    inline static ShatterReaction s_ShatterReaction;
};

}  // namespace md
