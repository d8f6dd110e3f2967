// SPDX-License-Identifier: MIT
#include "engine/ui/Mask.h"

#include "engine/ui/Graphic.h"

namespace md {

// Yields the graphic on the same object only while both it and the mask are enabled.
Graphic* Mask::shapeGraphic() const {
    if (!isActiveAndEnabled()) return nullptr;
    Graphic* g = gameObject().GetComponent<Graphic>();
    return g && g->isActiveAndEnabled() ? g : nullptr;
}

}  // namespace md
