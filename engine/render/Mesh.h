// SPDX-License-Identifier: MIT
#pragma once
// Triangles in an object's space: positions, texture coordinates, per-vertex colours and index
// triples. Code fills a mesh in the order clear, vertices, uv, triangles, colours, bounds, normals
// (clearing it moves the change stamp: a mesh shown is only ever changed that way).
//
// In scene files (MeshFilter "mesh"): {"name", "vertices": [[x, y, z]...], "uv": [[u, v]...],
// "triangles": [i, ...], "colors": [COLOUR...]}.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/SmallBlocks.h"
#include "engine/render/Sprite.h"

namespace md {

// A broken fruit makes dozens of small meshes at once: their lists come from small blocks.
template <class T>
using MeshArray = std::vector<T, SmallBlockAllocator<T>>;

class Mesh {
public:
    std::string name;
    MeshArray<Vec3> vertices;
    MeshArray<Vec2> uv;          // one per vertex; missing ones count as (0, 0)
    MeshArray<int> triangles;    // three vertex indices per triangle
    MeshArray<Color> colors;     // one per vertex; none means white
    MeshArray<Vec3> normals;     // from RecalculateNormals
    Bounds bounds;                 // from RecalculateBounds

    void Clear();
    void RecalculateBounds();
    // Per-vertex normals: the area-weighted normals of the triangles around each vertex.
    void RecalculateNormals();
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

using MeshRef = std::shared_ptr<Mesh>;

// A copied object gets its own copy of the mesh.
template <>
struct Codec<MeshRef> {
    static void Read(const nlohmann::json& j, MeshRef& out, const LoadContext& ctx);
    static void Copy(const MeshRef& from, MeshRef& to, const CopyMap&) { to = from ? std::make_shared<Mesh>(*from) : nullptr; }
};

// Holds the mesh its object's MeshRenderer draws.
class MeshFilter : public Component {
public:
    Drawn<MeshRef> mesh;
    static void Describe(TypeInfo<MeshFilter>& t) { t.field("mesh", &MeshFilter::mesh); }
};

}  // namespace md
