// SPDX-License-Identifier: MIT
#pragma once
// Pieces of broken pictures that have left the play wait here to be used again by the next break:
// making a piece object with its components, its mesh and their lists costs more than filling them
// in again. Spare pieces are inactive, under an inactive object named "SparePieces" at the root of
// their scene, and go with it.

#include <cstddef>

namespace md {

class MeshFilter;
class MeshRenderer;
class PolygonCollider2D;
class RigidBody2D;
class Scene;
class SceneObject;
class SlicedSprite;
class Transform;

class PiecePool {
public:
    // The components every piece has, in this order.
    struct Piece {
        SceneObject& object;
        RigidBody2D& body;
        PolygonCollider2D& collider;
        SlicedSprite& slicedSprite;
        MeshFilter& filter;
        MeshRenderer& renderer;
    };

    // An inactive piece below `parent` (at the root of `scene` when there is none), last among its
    // siblings as a new object would be: a spare one when there is one, else a new one. Its
    // components are enabled and its tag is "Untagged"; everything else the caller sets.
    static Piece Take(Scene& scene, Transform* parent);

    // Takes an object out of the play: a piece as Take hands them out becomes a spare one, and
    // handles to it compare equal to none from now on, as they would had it been destroyed.
    // Anything else (a whole fruit, a piece that has had something added) is destroyed.
    static void RemoveFromPlay(SceneObject& object);

    static size_t SpareCount(const Scene& scene);

    // Spare pieces kept per scene at most; more are destroyed.
    static constexpr size_t kMostSpare = 120;
};

}  // namespace md
