// SPDX-License-Identifier: MIT
#pragma once
// Base of every component that draws in the world (sprites, meshes, particles, trails): where it
// sorts, and how it turns itself into triangles for the camera.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/SortingLayers.h"

namespace md {

// What a world renderer draws with: the frame's batch and the main camera's mapping from world
// points to (pixel x, pixel y, depth) on the target.
struct WorldDraw {
    DrawBatch& batch;
    Mat4 worldToPixels;
    Vec2 Pixels(Vec3 world) const { return worldToPixels.MultiplyPoint(world).xy(); }
};

class WorldDrawable : public Component {
public:
    static constexpr std::string_view kDefaultSortingLayer = "Default";
    static constexpr int kDefaultSortingOrder = 0;
    Drawn<std::string> sortingLayerName = std::string(kDefaultSortingLayer);
    Drawn<int> sortingOrder = kDefaultSortingOrder;  // within the layer, higher is drawn later (in front)

    int sortingLayerIndex() const { return SortingLayers::Index(sortingLayerName.get()); }
    // The point whose depth sorts the renderer (far first) and decides whether the camera sees it.
    virtual Vec3 sortPoint() const;
    virtual void Draw(WorldDraw& draw) = 0;

protected:
    template <class T>
    static void DescribeSorting(TypeInfo<T>& t) {
        t.field("sortingLayerName", &WorldDrawable::sortingLayerName).field("sortingOrder", &WorldDrawable::sortingOrder);
    }
};

}  // namespace md
