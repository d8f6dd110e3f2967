#pragma once
// Keeps the shared overlays of a canvas (buttons, win screen, popups, curtain) in front of the
// children a scene adds to it: when created it moves them, in the listed order, to the end of
// their parent's children, which are drawn last.

#include <vector>

#include "engine/core/Registry.h"

namespace md {

class OverlayOrder : public Component {
public:
    std::vector<Ref<SceneObject>> onTop;

    static void Describe(TypeInfo<OverlayOrder>& t) { t.field("onTop", &OverlayOrder::onTop); }
    void Awake() override;
};

}  // namespace md
