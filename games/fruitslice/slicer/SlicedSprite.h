// SPDX-License-Identifier: MIT
#pragma once
// Draws one piece of a broken picture: the piece's collider outline becomes a textured mesh that
// shows exactly the part of the source picture the outline covers. It remembers enough about its
// source (texture corners, picture bounds, ancestry) to be cut again.
//
// Adding it also gives the object the mesh filter and mesh renderer it draws with.

#include <vector>

#include "engine/core/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace md {

class PolygonCollider2D;
class SpriteRenderer;

class SlicedSprite : public Component {
public:
    static void Describe(TypeInfo<SlicedSprite>& t);
    void Awake() override;
    void DumpState(nlohmann::json& out) const override;

    // First cut of an ordinary picture.
    void InitFromPlainSprite(SpriteRenderer& renderer, PolygonCollider2D& collider);
    // A piece of a piece.
    void InitFromSlicedSprite(SlicedSprite& parent, PolygonCollider2D& collider);

    md::MeshRenderer* MeshRenderer() const { return m_MeshRenderer.get(); }
    // The source picture's corners inside its texture, in texture coordinates 0..1.
    Vec2 MinCoords() const { return m_MinCoords; }
    Vec2 MaxCoords() const { return m_MaxCoords; }
    // Local bounds of the source picture.
    Bounds SpriteBounds() const { return m_SpriteBounds; }
    // Instance id of the object (first cut) or the piece component this piece was made from.
    int ParentInstanceID() const { return m_ParentInstanceID; }
    // 0 for a piece of a plain picture, one more for each further cut.
    int CutsSinceParentObject() const { return m_CutsSinceParentObject; }
    bool Rotated() const { return m_Rotated; }
    bool HFlipped() const { return m_HFlipped; }
    bool VFlipped() const { return m_VFlipped; }

    // One material per source texture, shared by every piece of it for the life of the app.
    static const std::vector<MaterialRef>& MaterialList() { return s_MaterialList; }
    static void ClearMaterials() { s_MaterialList.clear(); }

private:
    void InitSprite(const SceneObject& parentObject, const PolygonCollider2D& collider, Vec3 minCoords, Vec3 maxCoords,
                    Bounds bounds, MaterialRef material, bool rotated, bool hFlipped, bool vFlipped);
    // Where a local outline point lies in the texture.
    Vec2 TextureCoordinate(Vec2 localPoint) const;

    Ref<md::MeshRenderer> m_MeshRenderer;
    Ref<MeshFilter> m_MeshFilter;
    Vec2 m_MinCoords;
    Vec2 m_MaxCoords;
    Bounds m_SpriteBounds;
    int m_ParentInstanceID = 0;
    int m_CutsSinceParentObject = 0;
    bool m_Rotated = false;
    bool m_VFlipped = false;
    bool m_HFlipped = false;

    inline static std::vector<MaterialRef> s_MaterialList;
};

}  // namespace md
