// SPDX-License-Identifier: MIT
#include "engine/render/SpritePiece.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteCodec.h"

namespace md {

// Turns an outline and a sprite into a triangle mesh and puts it on the object. Describe reads the
// fields from a scene file and refuses an outline of fewer than three points; Build checks again,
// because code can set the fields directly. Build then gets the mesh from MakeMesh, which touches
// no component, and adds the filter, renderer and material where they are missing.
void SpritePiece::Describe(TypeInfo<SpritePiece>& t) {
    t.field("sprite", &SpritePiece::sprite)
        .field(
            "points",
            [](SpritePiece& p, const nlohmann::json& j, const LoadContext& ctx) {
                Codec<std::vector<Vec2>>::Read(j, p.points, ctx);
                if (p.points.size() < 3) ctx.Fail("an outline of at least three points [x, y]");
            },
            [](const SpritePiece& from, SpritePiece& to, const CopyMap&) { to.points = from.points; });
}

Mesh SpritePiece::MakeMesh(const Sprite& sprite, std::span<const Vec2> outline) {
    Mesh mesh;
    mesh.name = sprite.name() + " piece";
    const SpriteFrame& frame = sprite.frame();
    const Bounds b = frame.bounds();
    const Vec2 lo = b.min().xy(), size = b.size().xy();
    const float texW = frame.texture ? static_cast<float>(frame.texture->width()) : 1.0f;
    const float texH = frame.texture ? static_cast<float>(frame.texture->height()) : 1.0f;
    const Rect& r = frame.textureRect;
    for (Vec2 point : outline) {
        // Kept on the picture, so that no neighbour in the atlas shows.
        const Vec2 p{Clamp(point.x, lo.x, lo.x + size.x), Clamp(point.y, lo.y, lo.y + size.y)};
        mesh.vertices.emplace_back(p);
        // The place within the bounds, 0 to 1, carries over to the texture rectangle. With bounds
        // from x = -1 to 1, a corner at 0.5 gives fx 0.75; in a rectangle at x 64, 32 wide, that
        // is texel 88, or 0.34375 of a 256-wide texture. A side of zero length takes the middle.
        const float fx = size.x > 0 ? (p.x - lo.x) / size.x : 0.5f;
        const float fy = size.y > 0 ? (p.y - lo.y) / size.y : 0.5f;
        mesh.uv.emplace_back(Clamp01((r.x + fx * r.width) / texW), Clamp01((r.y + fy * r.height) / texH));
    }
    // Corners 0 to 3 give (0, 1, 2) and (0, 2, 3). Each triangle starts at corner 0, which is why
    // the outline has to be convex.
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) mesh.triangles.insert(mesh.triangles.end(), {0, i, i + 1});
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
    return mesh;
}

void SpritePiece::Build() {
    if (!sprite) throw SceneError("\"" + gameObject().path() + "\": SpritePiece has no sprite");
    if (points.size() < 3) throw SceneError("\"" + gameObject().path() + "\": SpritePiece needs at least three points");
    auto* filter = gameObject().GetComponent<MeshFilter>();
    if (!filter) filter = &gameObject().AddComponent<MeshFilter>();
    filter->mesh = std::make_shared<Mesh>(MakeMesh(*sprite, points));

    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer) renderer = &gameObject().AddComponent<MeshRenderer>();
    if (!renderer->material) renderer->material = std::make_shared<Material>(Material{.name = sprite->name()});
    if (!renderer->material->mainTexture) renderer->material->mainTexture = sprite->frame().texture;
}

}  // namespace md
