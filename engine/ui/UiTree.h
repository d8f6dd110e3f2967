// SPDX-License-Identifier: MIT
#pragma once
// A walk over a canvas in drawing order (depth first, children in order), with each object's
// placement in canvas space and the effect of canvas groups above it. Drawing and pointer
// hit-testing both walk this way, so what is hit is what is seen.

#include "engine/core/Math.h"

namespace md {

class Canvas;
class SceneObject;

struct UiNode {
    SceneObject& object;
    Mat4 toCanvas;        // the object's local space to canvas space, button press scales included
    float alpha;          // product of the alphas of the canvas groups on and above it
    bool blocksRaycasts;  // no canvas group on or above it lets the pointer through
};

class UiVisitor {
public:
    virtual ~UiVisitor() = default;
    // False skips the object's children (and its Leave).
    virtual bool Enter(const UiNode& node) = 0;
    virtual void Leave(const UiNode& /*node*/) {}
};

// Visits the canvas object and every active object below it.
void WalkCanvas(Canvas& canvas, UiVisitor& visitor);

// A canvas point in the local space of an object placed by `toCanvas`; false when the object is
// squashed flat (a popup growing from scale 0), so that it catches nothing.
bool CanvasToLocal(const Mat4& toCanvas, Vec2 canvasPoint, Vec2& local);

}  // namespace md
