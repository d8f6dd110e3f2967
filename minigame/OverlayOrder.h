// SPDX-License-Identifier: MIT
#pragma once
// Keeps the shared overlays of a canvas (buttons, win screen, popups, curtain) in front of the
// children a scene adds to it: when created it moves them, in the listed order, to the end of
// their parent's children, which are drawn last. A child the game moves onto the canvas later (a
// picture carried by the finger) is put back under them with PutUnderOverlays.

#include <vector>

#include "engine/core/Registry.h"

namespace md {

class OverlayOrder : public Component {
public:
    std::vector<Ref<SceneObject>> onTop;

    static void Describe(TypeInfo<OverlayOrder>& t) { t.field("onTop", &OverlayOrder::onTop); }
    void Awake() override;

    // Moves `child` of a canvas with an overlay order just under the overlays, so that a popup
    // opened while it is there still covers it. A child of any other parent stays where it is.
    static void PutUnderOverlays(Transform& child);
};

}  // namespace md
