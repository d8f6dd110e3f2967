// SPDX-License-Identifier: MIT
#pragma once
// Clips the children of its object to the shape of the object's picture (its rectangle, with the
// sprite's transparent corners cut away). The picture itself shows only with showMaskGraphic.

#include "engine/core/Registry.h"

namespace md {

class Graphic;

class Mask : public Component {
public:
    Drawn<bool> showMaskGraphic = true;

    static void Describe(TypeInfo<Mask>& t) { t.field("showMaskGraphic", &Mask::showMaskGraphic); }
    // The graphic whose shape clips, or nullptr when the mask clips nothing (no enabled graphic).
    Graphic* shapeGraphic() const;
};

}  // namespace md
