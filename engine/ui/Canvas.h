// SPDX-License-Identifier: MIT
#pragma once
// The root of a user interface. Its reference size is 1280 x 720 and always fits whole on the
// screen: the canvas is as large as the screen's proportions make it around that area (wider on
// an ultrawide window, taller on a portrait or 4:3 one), so corner-anchored widgets go to the
// screen's corners and the centre keeps the reference layout. Every frame it stands
// 100 units in front of the main camera, scaled so its units fill the camera's view, so user
// interface objects have world positions like everything else.
//
// Canvas space: the canvas's own local space, origin at its centre, in canvas units. A screen
// point maps onto it directly, whether or not a camera exists.

#include <vector>

#include "engine/core/Registry.h"

namespace md {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;
    static constexpr float kPlaneDistance = 100;

    // Canvases draw from the lowest order up; equal orders in hierarchy order.
    Drawn<int> sortingOrder = 0;

    static void Describe(TypeInfo<Canvas>& t) { t.field("sortingOrder", &Canvas::sortingOrder); }
    void Awake() override;
    void OnEnable() override { Place(); }

    // Sizes the canvas to the screen and puts it in front of the main camera.
    void Place();
    // Width and height in canvas units.
    Vec2 size() const;
    // The canvas size for a screen of the given aspect (width / height): the reference area grown
    // along one side to that shape.
    static Vec2 SizeFor(float aspect);
    Vec2 ScreenToCanvas(Vec2 screenPixels) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    // Screen pixels per canvas unit.
    float pixelsPerUnit() const;
    // A canvas below another canvas is part of that one's drawing; only outermost ones place
    // themselves and draw.
    bool isRoot() const;
};

// The outermost canvas above (or on) `t`; nullptr for objects that are not on a canvas.
Canvas* CanvasOf(const Transform& t);
// From `t`'s local space to its canvas's space (identity for the canvas itself).
Mat4 LocalToCanvas(const Transform& t);
// A screen point in `t`'s local space; false when `t` is not on a canvas or is squashed flat.
bool ScreenToLocal(const Transform& t, Vec2 screenPixels, Vec2& local);
// The outermost active canvases of the loaded scenes in drawing order.
std::vector<Canvas*> CanvasesInDrawOrder();
// The local matrix of one object: its position (rectangle included), rotation and scale.
inline Mat4 LocalMatrix(const Transform& t) { return Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale()); }

}  // namespace md
