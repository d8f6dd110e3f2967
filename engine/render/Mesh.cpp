// SPDX-License-Identifier: MIT
#include "engine/render/Mesh.h"

#include <algorithm>


namespace md {

// Fills meshes from scene files and derives bounds and normals from their lists. Loading builds a
// fresh mesh, checks the triangle indices, runs both calculations and only then assigns the
// result. Code that fills a mesh by hand has to call the two calculations itself after writing
// vertices and triangles, because nothing here reruns them when a list changes.
void Mesh::Clear() {
    ChangeStamp::Bump();  // code that fills a mesh starts here
    vertices.clear();
    uv.clear();
    triangles.clear();
    colors.clear();
    normals.clear();
    bounds = {};
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from the first vertex keeps the origin out of the box unless the mesh reaches it.
    Vec3 lo = vertices[0], hi = vertices[0];
    for (const Vec3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    // Centre and half size: x running from 2 to 6 gives 4 and 2.
    bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3{});
    const auto n = static_cast<int>(vertices.size());
    // Writing t + 2 on the left avoids unsigned wrap-around on a short list and leaves out an
    // incomplete last triple.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        // The cross product's length is twice the area: bigger triangles weigh more.
        const Vec3 face = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face, normals[b] += face, normals[c] += face;
    }
    for (Vec3& normal : normals) normal = normal.Normalized();
}

void Codec<MeshRef>::Read(const nlohmann::json& j, MeshRef& out, const LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_object()) ctx.Fail("a mesh {\"vertices\", \"uv\", \"triangles\", \"colors\"} or null");
    auto mesh = std::make_shared<Mesh>();
    for (const auto& [key, value] : j.items()) {
        const LoadContext at = ctx.At(key);
        if (key == "name") Codec<std::string>::Read(value, mesh->name, at);
        else if (key == "vertices") Codec<MeshArray<Vec3>>::Read(value, mesh->vertices, at);
        else if (key == "uv") Codec<MeshArray<Vec2>>::Read(value, mesh->uv, at);
        else if (key == "triangles") Codec<MeshArray<int>>::Read(value, mesh->triangles, at);
        else if (key == "colors") Codec<MeshArray<Color>>::Read(value, mesh->colors, at);
        else at.Fail("one of the mesh keys \"name\", \"vertices\", \"uv\", \"triangles\", \"colors\"");
    }
    // Indices are checked after the loop because triangles may be read before the vertices they
    // refer to.
    if (mesh->triangles.size() % 3 != 0) ctx.At("triangles").Fail("a multiple of three indices");
    for (size_t i = 0; i < mesh->triangles.size(); ++i) {
        const int index = mesh->triangles[i];
        if (index < 0 || static_cast<size_t>(index) >= mesh->vertices.size())
            ctx.At("triangles").At(i).Fail("an index of one of the " + std::to_string(mesh->vertices.size()) + " vertices");
    }
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    out = std::move(mesh);
}

}  // namespace md
