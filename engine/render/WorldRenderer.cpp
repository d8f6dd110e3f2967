// SPDX-License-Identifier: MIT
#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Frame.h"
#include "engine/render/WorldDrawable.h"

namespace md {
namespace {

// Collects the drawables whose sort point lies within the main camera's depth range, sorts them
// and draws them through one batch. Install hooks in twice: the engine gets the system, whose Draw
// starts a whole frame, and FrameDrawer gets DrawWorld as the world's layer in it. Uninstall has
// to undo both.
WorldRenderer& System() {
    static WorldRenderer system;
    return system;
}

struct SortedDrawable {
    WorldDrawable* drawable;
    int layer;
    int order;
    float depth;
};

}  // namespace

Vec3 WorldDrawable::sortPoint() const { return transform().position(); }

void WorldRenderer::Install() {
    Engine::AddSystem(&System());
    FrameDrawer::AddLayer(FrameDrawer::kWorldOrder, &WorldRenderer::DrawWorld);
}

void WorldRenderer::Uninstall() {
    Engine::RemoveSystem(&System());
    FrameDrawer::RemoveLayer(FrameDrawer::kWorldOrder);
}

void WorldRenderer::Draw() { FrameDrawer::DrawFrame(); }

void WorldRenderer::DrawWorld(Renderer& target) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Mat4 toPixels = camera->WorldToPixels(target.width(), target.height());

    std::vector<SortedDrawable> items;
    Find::ForEachObject([&](SceneObject& o) {
        for (const auto& c : o.components()) {
            auto* d = dynamic_cast<WorldDrawable*>(c.get());
            if (!d || !d->enabled() || d->destroyed()) continue;
            // Only the sort point is tested, so a large drawable disappears whole once that point
            // leaves the near to far range.
            const float depth = toPixels.MultiplyPoint(d->sortPoint()).z;
            if (depth < camera->nearClipPlane || depth > camera->farClipPlane) continue;
            items.push_back({d, d->sortingLayerIndex(), d->sortingOrder, depth});
        }
    }, false);
    // Depth counts only between equal layer and order: in one layer, order 0 at depth 5 is drawn
    // before order 1 at depth 90.
    std::stable_sort(items.begin(), items.end(), [](const SortedDrawable& a, const SortedDrawable& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });

    DrawBatch batch(target);
    WorldDraw draw{batch, toPixels};
    for (const SortedDrawable& item : items) item.drawable->Draw(draw);
    batch.Flush();
}

}  // namespace md
