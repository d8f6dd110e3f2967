// SPDX-License-Identifier: MIT
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

namespace md {

// Turns the mesh of the sibling MeshFilter into batch vertices and triangles. Each draw transforms
// the vertices to pixels on the CPU, so moving the object needs no change to the mesh. Without a
// filter, a mesh or a full triangle, nothing reaches the batch.
void MeshRenderer::Describe(TypeInfo<MeshRenderer>& t) {
    t.field("material", &MeshRenderer::material);
    DescribeSorting(t);
}

void MeshRenderer::Draw(WorldDraw& draw) {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return;
    const Mesh& mesh = *filter->mesh;
    const auto n = static_cast<int>(mesh.vertices.size());
    if (n == 0 || mesh.triangles.size() < 3) return;

    const Color tint = material ? material->color.get() : Color::White();
    const Mat4 toPixels = draw.worldToPixels * transform().localToWorld();
    // Mesh indices count from 0, so each is shifted by base: with base 40, triangle 0, 1, 2
    // becomes 40, 41, 42.
    const int base = draw.batch.Use(material ? material->mainTexture.get().get() : nullptr);
    for (int i = 0; i < n; ++i) {
        // The colour list may be shorter than the vertex list; the vertices beyond it get the
        // plain tint.
        const Color c = static_cast<size_t>(i) < mesh.colors.size() ? mesh.colors[i] * tint : tint;
        const Vec2 uv = static_cast<size_t>(i) < mesh.uv.size() ? mesh.uv[i] : Vec2{};
        draw.batch.AddVertex(toPixels.MultiplyPoint(mesh.vertices[i]).xy(), c, uv);
    }
    // One bad index would make SDL refuse the whole batch.
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        draw.batch.AddTriangle(base + a, base + b, base + c);
    }
}

}  // namespace md
