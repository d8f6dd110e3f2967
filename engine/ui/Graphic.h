// SPDX-License-Identifier: MIT
#pragma once
// Something the canvas draws on a user-interface object: a picture or a text label. It fills the
// object's rectangle, carries a colour, and may catch the pointer.

#include "engine/core/ChangeStamp.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiMesh.h"

namespace md {

class Graphic : public Component {
public:
    Drawn<Color> color = Color::White();
    // Catches the pointer: pointer events start at the topmost such graphic under the pointer.
    bool raycastTarget = true;
    // Set by a button that tints this graphic; multiplies `color` when drawn, so game code that
    // sets the colour and the button's press look do not overwrite each other.
    Drawn<Color> tint = Color::White();

    void Awake() override;

    // The graphic's triangles in its rectangle's local space. `pixelsPerUnit` is how many screen
    // pixels one canvas unit covers (texts rasterise at that size).
    virtual void BuildMesh(UiMesh& out, float pixelsPerUnit) = 0;
    // Whether a point of the object's local space lies on the graphic.
    bool Contains(Vec2 localPoint) const;

    Color drawColor() const { return color.get() * tint.get(); }
    // Writes "color" as [r, g, b, a].
    void DumpState(nlohmann::json& out) const override;
};

}  // namespace md
