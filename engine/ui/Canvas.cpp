// SPDX-License-Identifier: MIT
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiTree.h"

namespace md {
namespace {

// Sizes canvases to the view's proportions, stands the outermost ones in front of the camera and
// converts points between screen, canvas and local space. The conversions use the size Place last
// stored in the rectangle, so after the view changes shape they are right only once Place has run
// again.
float ViewAspect() {
    if (Camera* camera = Camera::main()) return camera->aspect();
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

}  // namespace

void Canvas::Awake() { transform().EnsureRect(); }

void Canvas::Place() {
    Transform& t = transform();
    t.EnsureRect();
    RectData r = t.rect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.sizeDelta = SizeFor(ViewAspect());
    t.SetRect(r);
    if (!isRoot()) return;
    Camera* camera = Camera::main();
    if (!camera) return;  // nothing to stand in front of: the canvas stays where it is
    // Height alone is enough, as the canvas has the view's aspect: a view 7.2 high over 720 units
    // gives 0.01.
    const float scale = camera->viewHeight() / r.sizeDelta.y;
    t.SetPosition(camera->transform().position() + camera->forward() * kPlaneDistance);
    t.SetRotation(camera->transform().rotation());
    const Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3::One();
    // Dividing by the parent's scale cancels it in the world; a zero parent scale is skipped to
    // avoid infinities.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    t.SetLocalScale({div(scale, parentScale.x), div(scale, parentScale.y), div(scale, parentScale.z)});
}

Vec2 Canvas::size() const { return transform().hasRect() ? transform().rect().sizeDelta : Vec2{kReferenceWidth, kReferenceHeight}; }

Vec2 Canvas::SizeFor(float aspect) {
    // Written negated so that NaN gets the reference size too.
    if (!(aspect > 0)) return {kReferenceWidth, kReferenceHeight};
    // Aspect 2 gives 1440 x 720; aspect 1 would be only 720 wide, so it becomes 1280 x 1280.
    if (aspect * kReferenceHeight >= kReferenceWidth) return {kReferenceHeight * aspect, kReferenceHeight};
    return {kReferenceWidth, kReferenceWidth / aspect};
}

Vec2 Canvas::ScreenToCanvas(Vec2 s) const {
    const Vec2 sz = size();
    return {(s.x / Screen::width() - 0.5f) * sz.x, (s.y / Screen::height() - 0.5f) * sz.y};
}

Vec2 Canvas::CanvasToScreen(Vec2 c) const {
    const Vec2 sz = size();
    return {(c.x / sz.x + 0.5f) * Screen::width(), (c.y / sz.y + 0.5f) * Screen::height()};
}

float Canvas::pixelsPerUnit() const { return Screen::height() / size().y; }

bool Canvas::isRoot() const { return CanvasOf(transform()) == this; }

Canvas* CanvasOf(const Transform& t) {
    Canvas* found = nullptr;
    // Goes on to the top after a hit, so the outermost canvas wins.
    for (const Transform* at = &t; at; at = at->parent())
        if (Canvas* c = at->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

Mat4 LocalToCanvas(const Transform& t) {
    Canvas* canvas = CanvasOf(t);
    Mat4 m;
    // Stops below the canvas, leaving its own placement out; without a canvas the walk runs
    // through the topmost parent.
    for (const Transform* at = &t; at && (!canvas || at != &canvas->transform()); at = at->parent())
        m = LocalMatrix(*at) * m;
    return m;
}

bool ScreenToLocal(const Transform& t, Vec2 screen, Vec2& local) {
    Canvas* canvas = CanvasOf(t);
    if (!canvas) return false;
    return CanvasToLocal(LocalToCanvas(t), canvas->ScreenToCanvas(screen), local);
}

std::vector<Canvas*> CanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : Find::ComponentsOfType<Canvas>())
        if (c->enabled() && c->isRoot()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace md
