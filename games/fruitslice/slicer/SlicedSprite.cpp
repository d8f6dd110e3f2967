// SPDX-License-Identifier: MIT
#include "games/fruitslice/slicer/SlicedSprite.h"

#include <algorithm>

#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace md {

namespace {

// Builds the mesh, material and sorting of one cut piece and keeps what a further cut needs. Both
// Init methods gather texture corners, picture bounds and material, one from a sprite and the
// other from a parent piece, and pass them to InitSprite, which makes vertices and texture
// coordinates from the collider's points. Corners and bounds pass down unchanged, so a piece of a
// piece is still measured against the whole picture. The collider needs its final points before
// either Init call, because they are read there and not followed afterwards.
template <class T>
T& GetOrAdd(SceneObject& object) {
    if (T* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
}

// The renderer whose sorting a piece takes over: the source picture's, or the parent piece's mesh.
const WorldDrawable* SourceRenderer(const SceneObject& object) {
    // A sprite wins over a mesh. With neither the result is null, and InitSprite falls back to the
    // default sorting.
    if (const auto* sprite = object.GetComponent<SpriteRenderer>()) return sprite;
    return object.GetComponent<md::MeshRenderer>();
}

}  // namespace

void SlicedSprite::Describe(TypeInfo<SlicedSprite>&) {}

void SlicedSprite::Awake() {
    GetOrAdd<MeshFilter>(gameObject());
    // The md:: is needed because inside this class MeshRenderer names the accessor method.
    GetOrAdd<md::MeshRenderer>(gameObject());
}

void SlicedSprite::DumpState(nlohmann::json& out) const {
    out["cutsSinceParentObject"] = m_CutsSinceParentObject;
    out["parentInstanceID"] = m_ParentInstanceID;
}

void SlicedSprite::InitFromPlainSprite(SpriteRenderer& renderer, PolygonCollider2D& collider) {
    if (!renderer.sprite || !renderer.sprite->frame().texture)
        throw SceneError("\"" + renderer.gameObject().path() + "\" shows no picture to slice");
    const SpriteFrame& sprite = renderer.sprite->frame();

    // The texture alone is the key, searched from the newest entry back; a material found here
    // keeps the shader it was first made with.
    auto shared = std::find_if(s_MaterialList.rbegin(), s_MaterialList.rend(),
                               [&](const MaterialRef& m) { return m->mainTexture == sprite.texture; });
    MaterialRef material;
    if (shared != s_MaterialList.rend()) {
        material = *shared;
    } else {
        material = std::make_shared<Material>();
        material->shader = renderer.sharedMaterial()->shader;
        material->mainTexture = sprite.texture;
        material->name = renderer.gameObject().name() + "_sliced";
        s_MaterialList.push_back(material);
    }

    const Rect r = sprite.textureRect;
    const auto W = static_cast<float>(sprite.texture->width());
    const auto H = static_cast<float>(sprite.texture->height());
    // Pixels become shares of the texture: x = 128 and width 64 in a texture 256 wide give 0.5 to
    // 0.75.
    const Vec3 minCoords{r.x / W, r.y / H, 0};
    const Vec3 maxCoords{(r.x + r.width) / W, (r.y + r.height) / H, 0};

    InitSprite(renderer.gameObject(), collider, minCoords, maxCoords, sprite.bounds(), material, false, false, false);
    m_ParentInstanceID = renderer.gameObject().instanceId();
    m_CutsSinceParentObject = 0;
}

void SlicedSprite::InitFromSlicedSprite(SlicedSprite& parent, PolygonCollider2D& collider) {
    const md::MeshRenderer* parentRenderer = parent.m_MeshRenderer.get();
    InitSprite(parent.gameObject(), collider, Vec3(parent.m_MinCoords), Vec3(parent.m_MaxCoords), parent.m_SpriteBounds,
               parentRenderer ? parentRenderer->sharedMaterial() : nullptr, parent.m_Rotated, parent.m_HFlipped,
               parent.m_VFlipped);
    m_ParentInstanceID = parent.instanceId();
    m_CutsSinceParentObject = parent.m_CutsSinceParentObject + 1;
}

Vec2 SlicedSprite::TextureCoordinate(Vec2 p) const {
    const Vec3 size = m_SpriteBounds.size();
    // The local origin counts as the picture's centre: in a picture 4 wide, x = -2 gives 0, x = 1
    // gives 0.75 and x = 2 gives 1.
    float s = p.x / size.x + 0.5f;
    float t = p.y / size.y + 0.5f;
    if (m_HFlipped) s = 1.0f - s;
    if (m_VFlipped) t = 1.0f - t;
    const Vec2 span = m_MaxCoords - m_MinCoords;
    if (!m_Rotated) return {m_MinCoords.x + span.x * s, m_MinCoords.y + span.y * t};
    // For a rotated picture the axes swap: t runs along the texture's x and s along its y, from
    // MinCoords.y at s = 0 to MaxCoords.y at s = 1.
    return {m_MinCoords.x + span.x * t, m_MaxCoords.y - span.y * (1.0f - s)};
}

void SlicedSprite::InitSprite(const SceneObject& parentObject, const PolygonCollider2D& collider, Vec3 minCoords,
                              Vec3 maxCoords, Bounds bounds, MaterialRef material, bool rotated, bool hFlipped,
                              bool vFlipped) {
    m_MinCoords = minCoords.xy();
    m_MaxCoords = maxCoords.xy();
    m_VFlipped = vFlipped;
    m_HFlipped = hFlipped;
    m_Rotated = rotated;
    m_SpriteBounds = bounds;

    gameObject().SetLayer(parentObject.layer());

    MeshFilter& filter = GetOrAdd<MeshFilter>(gameObject());
    m_MeshFilter = Ref<MeshFilter>(&filter);
    // A piece used again fills its own mesh again, unless someone else holds on to it.
    if (!filter.mesh || filter.mesh.get().use_count() > 1) filter.mesh = std::allocate_shared<Mesh>(SmallBlockAllocator<Mesh>{});
    Mesh* mesh = filter.mesh.get().get();
    mesh->name = "SlicedSpriteMesh";

    const std::vector<Vec2>& points = collider.points();
    const int n = static_cast<int>(points.size());
    // A reused mesh still holds the last piece's lists, and the loops below only append.
    mesh->Clear();
    mesh->vertices.reserve(points.size());
    for (Vec2 p : points) mesh->vertices.emplace_back(p.x, p.y, 0.0f);
    mesh->uv.reserve(points.size());
    for (Vec2 p : points) mesh->uv.push_back(TextureCoordinate(p));
    // A fan from the first point: every piece outline is convex.
    mesh->triangles.reserve(3 * static_cast<size_t>(std::max(n - 2, 0)));
    // Five points give (0, 2, 1), (0, 3, 2) and (0, 4, 3), each wound against the order of the
    // outline.
    for (int k = 0; k + 2 < n; ++k) mesh->triangles.insert(mesh->triangles.end(), {0, k + 2, k + 1});
    mesh->colors.assign(points.size(), Color::White());
    // Bounds and normals are derived from the lists, so they come after these are filled.
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();

    md::MeshRenderer& renderer = GetOrAdd<md::MeshRenderer>(gameObject());
    m_MeshRenderer = Ref<md::MeshRenderer>(&renderer);
    renderer.SetSharedMaterial(std::move(material));
    // Sorting comes from the object being cut, so its pieces keep its place in the drawing order.
    const WorldDrawable* source = SourceRenderer(parentObject);
    renderer.sortingLayerName = source ? source->sortingLayerName.get() : std::string(WorldDrawable::kDefaultSortingLayer);
    renderer.sortingOrder = source ? source->sortingOrder.get() : WorldDrawable::kDefaultSortingOrder;
}

}  // namespace md
