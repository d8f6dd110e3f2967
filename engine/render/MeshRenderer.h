// SPDX-License-Identifier: MIT
#pragma once
// Draws the mesh of its object's MeshFilter with a shared material: texture coordinates from the
// mesh, colour = vertex colour x material colour. Triangles that name a missing vertex are skipped.

#include "engine/render/Material.h"
#include "engine/render/WorldDrawable.h"

namespace md {

class MeshRenderer : public WorldDrawable {
public:
    Drawn<MaterialRef> material;

    static void Describe(TypeInfo<MeshRenderer>& t);
    const MaterialRef& sharedMaterial() const { return material; }
    void SetSharedMaterial(MaterialRef m) { material = std::move(m); }

    void Draw(WorldDraw& draw) override;
};

}  // namespace md
