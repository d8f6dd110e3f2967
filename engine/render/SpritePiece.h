// SPDX-License-Identifier: MIT
#pragma once
// A piece cut out of a picture, drawn as a mesh: the convex outline `points` (in the sprite's
// local space, world units, like its bounds) becomes a fan of triangles on the object's MeshFilter,
// each corner showing the part of the sprite's texture rectangle that lies under it. The object's
// MeshRenderer draws with the sprite's texture; both components are added when missing.
//
// In scene files: {"type": "SpritePiece", "sprite": "NAME", "points": [[x, y], ...]} with at
// least three points. Points outside the sprite's bounds are moved onto its edge.

#include <span>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace md {

class SpritePiece : public Component {
public:
    SpriteRef sprite;
    std::vector<Vec2> points;

    static void Describe(TypeInfo<SpritePiece>& t);
    // Pieces from scene files are built when they wake; one that code adds wakes with nothing set,
    // and the code calls Build once it has set the fields.
    void Awake() override {
        if (sprite || !points.empty()) Build();
    }
    // Makes the mesh from `sprite` and `points` (again, after code changed them). Without a sprite
    // or with fewer than three points it is a fault of the scene.
    void Build();

    // The piece's mesh: the outline's corners in order, fanned from the first one, with texture
    // coordinates inside the sprite's rectangle.
    static Mesh MakeMesh(const Sprite& sprite, std::span<const Vec2> outline);
};

}  // namespace md
