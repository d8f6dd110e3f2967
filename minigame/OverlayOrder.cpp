// SPDX-License-Identifier: MIT
#include "minigame/OverlayOrder.h"

#include <algorithm>
#include <limits>

namespace md {

// Moves a canvas's listed overlays to the end of its child order, and slips a child that arrives
// later in beneath the lowest of them.
void OverlayOrder::Awake() {
    for (size_t i = 0; i < onTop.size(); ++i) {
        SceneObject* o = onTop[i].get();
        if (!o) throw SceneError("onTop[" + std::to_string(i) + "] of the overlay order names no object");
        o->transform().SetAsLastSibling();
    }
}

void OverlayOrder::PutUnderOverlays(Transform& child) {
    Transform* canvas = child.parent();
    const OverlayOrder* order = canvas ? canvas->gameObject().GetComponent<OverlayOrder>() : nullptr;
    if (!order) return;
    int firstOverlay = std::numeric_limits<int>::max();
    for (const Ref<SceneObject>& o : order->onTop)
        if (o && o->transform().parent() == canvas) firstOverlay = std::min(firstOverlay, o->transform().siblingIndex());
    // With no listed overlay directly on this canvas the index stays at the int maximum, so the
    // child keeps its place.
    if (firstOverlay < child.siblingIndex()) child.SetSiblingIndex(firstOverlay);
}

}  // namespace md
