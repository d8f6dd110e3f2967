#include "minigame/OverlayOrder.h"

namespace md {

void OverlayOrder::Awake() {
    for (size_t i = 0; i < onTop.size(); ++i) {
        SceneObject* o = onTop[i].get();
        if (!o) throw SceneError("onTop[" + std::to_string(i) + "] of the overlay order names no object");
        o->transform().SetAsLastSibling();
    }
}

}  // namespace md
