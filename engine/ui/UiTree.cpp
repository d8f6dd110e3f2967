// SPDX-License-Identifier: MIT
#include "engine/ui/UiTree.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace md {
namespace {

// A pressed button shrinks about the middle of its rectangle.
Mat4 PressScale(const Transform& t, float scale) {
    // Read the product from right to left: the centre moves to the origin, the scale applies
    // there, and the centre moves back. With a rectangle from (0, 0) to (100, 40) and scale 0.9,
    // the corner (0, 0) lands on (5, 2).
    const Vec2 c = t.rectMin() + t.rectSize() * 0.5f;
    return Mat4::TRS(Vec3(c), {}, Vec3::One()) * Mat4::TRS({}, {}, {scale, scale, 1}) *
           Mat4::TRS(Vec3(-c), {}, Vec3::One());
}

void Visit(SceneObject& o, const Mat4& toCanvas, float alpha, bool blocks, UiVisitor& visitor) {
    // Alpha and blocks are passed by value, so a group affects its own object and those below it,
    // not its siblings. Two nested groups at 0.5 give 0.25.
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>())
        if (g->enabled()) {
            alpha *= Clamp01(g->alpha);
            blocks = blocks && g->blocksRaycasts;
        }
    Mat4 m = toCanvas;
    if (Button* b = o.GetComponent<Button>(); b && b->isActiveAndEnabled() && b->visualScale() != 1 && o.transform().hasRect())
        m = m * PressScale(o.transform(), b->visualScale());
    const UiNode node{o, m, alpha, blocks};
    if (!visitor.Enter(node)) return;
    for (const auto& child : o.transform().children())
        if (!child->destroyed() && child->activeSelf())
            Visit(*child, m * LocalMatrix(child->transform()), alpha, blocks, visitor);
    visitor.Leave(node);
}

}  // namespace

bool CanvasToLocal(const Mat4& m, Vec2 p, Vec2& local) {
    // Only x and y matter on the canvas: the 2 x 2 part must be invertible.
    const float det = m.at(0, 0) * m.at(1, 1) - m.at(0, 1) * m.at(1, 0);
    // Dividing by a determinant this close to zero would give useless coordinates; `local` is then
    // left untouched.
    if (std::fabs(det) < 1e-9f) return false;
    const float dx = p.x - m.at(0, 3), dy = p.y - m.at(1, 3);
    // Applies the inverse of the 2 x 2 part. With scale 2 and an offset of (10, 0), the point (30,
    // 8) gives (10, 4).
    local = {(m.at(1, 1) * dx - m.at(0, 1) * dy) / det, (m.at(0, 0) * dy - m.at(1, 0) * dx) / det};
    return true;
}

void WalkCanvas(Canvas& canvas, UiVisitor& visitor) {
    SceneObject& root = canvas.gameObject();
    if (!root.activeInHierarchy()) return;
    Visit(root, Mat4{}, 1.0f, true, visitor);
}

}  // namespace md
