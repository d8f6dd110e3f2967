// SPDX-License-Identifier: MIT
#include "engine/ui/CanvasDrawer.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiTree.h"

namespace md {
namespace {

// A box in the target's pixels.
struct PixelArea {
    float left, bottom, right, top;
    bool Overlaps(const PixelArea& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    PixelArea Within(const PixelArea& o) const {
        return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right), std::min(top, o.top)};
    }
    // The box round some points, a pixel larger on every side, so that no pixel a filter or an
    // edge rule might touch is left out.
    template <class Points>
    static PixelArea Around(const Points& points) {
        PixelArea a{1e30f, 1e30f, -1e30f, -1e30f};
        for (Vec2 p : points) a = {std::min(a.left, p.x), std::min(a.bottom, p.y), std::max(a.right, p.x), std::max(a.top, p.y)};
        return {a.left - 1, a.bottom - 1, a.right + 1, a.top + 1};
    }
};

class DrawVisitor : public UiVisitor {
public:
    DrawVisitor(Renderer& target, const Canvas& canvas) : target_(target), batch_(target) {
        // Canvas space to the target's pixels: the canvas fills the whole target.
        const Vec2 size = canvas.size();
        const float w = float(target.width()), h = float(target.height());
        canvasToTarget_ = Mat4::TRS({w * 0.5f, h * 0.5f, 0}, {}, {w / size.x, h / size.y, 1});
        pixelsPerUnit_ = h / size.y;
        shown_.push_back({0, 0, w, h});
    }

    bool Enter(const UiNode& node) override {
        Graphic* g = node.object.GetComponent<Graphic>();
        if (g && !g->isActiveAndEnabled()) g = nullptr;
        Mask* mask = node.object.GetComponent<Mask>();
        Graphic* shape = mask ? mask->shapeGraphic() : nullptr;
        const Mat4 toTarget = canvasToTarget_ * node.toCanvas;

        // Fully transparent pictures (hit areas, faded-out layers) cost a software fill and show nothing.
        const bool visible = g && g->drawColor().a * node.alpha > 0 && !OutOfSight(*g, toTarget);
        if (visible && (!shape || mask->showMaskGraphic)) {
            Build(*g, toTarget);
            const int base = batch_.Use(mesh_.texture);
            for (const Vertex& v : mesh_.vertices) batch_.AddVertex(v.position, v.color.WithAlpha(v.color.a * node.alpha), v.uv);
            for (size_t i = 0; i + 2 < mesh_.indices.size(); i += 3)
                batch_.AddTriangle(base + mesh_.indices[i], base + mesh_.indices[i + 1], base + mesh_.indices[i + 2]);
        }
        masks_.push_back(shape != nullptr);
        if (shape) {
            // The mask's coverage comes from its picture alone, not its colour: a mask that is
            // shown transparent still clips.
            Build(*shape, toTarget);
            for (Vertex& v : mesh_.vertices) v.color = Color::White();
            batch_.Flush();
            target_.BeginMask(mesh_.texture, mesh_.vertices, mesh_.indices);
            std::vector<Vec2> corners;
            for (const Vertex& v : mesh_.vertices) corners.push_back(v.position);
            shown_.push_back(PixelArea::Around(corners).Within(shown_.back()));
        }
        return true;
    }

    void Leave(const UiNode&) override {
        if (masks_.back()) {
            batch_.Flush();
            target_.EndMask();
            shown_.pop_back();
        }
        masks_.pop_back();
    }

private:
    // An image draws only inside its rectangle: one wholly off the screen or outside the masks
    // around it (a card further along a carousel) shows nothing, and is skipped before its
    // picture is asked for, so that picture is not painted until it comes into sight.
    bool OutOfSight(const Graphic& g, const Mat4& toTarget) const {
        const Transform& t = g.transform();
        if (!dynamic_cast<const Image*>(&g) || !t.hasRect()) return false;
        const Vec2 min = t.rectMin(), max = min + t.rectSize();
        const Vec2 corners[] = {toTarget.MultiplyPoint(Vec3(min)).xy(), toTarget.MultiplyPoint(Vec3(Vec2{max.x, min.y})).xy(),
                                toTarget.MultiplyPoint(Vec3(max)).xy(), toTarget.MultiplyPoint(Vec3(Vec2{min.x, max.y})).xy()};
        return !PixelArea::Around(corners).Overlaps(shown_.back());
    }

    void Build(Graphic& g, const Mat4& toTarget) {
        g.BuildMesh(mesh_, pixelsPerUnit_);
        for (Vertex& v : mesh_.vertices) v.position = toTarget.MultiplyPoint(Vec3(v.position)).xy();
    }

    Renderer& target_;
    DrawBatch batch_;  // pictures from one atlas go to the renderer together
    Mat4 canvasToTarget_;
    float pixelsPerUnit_ = 1;
    UiMesh mesh_;
    std::vector<bool> masks_;  // per open object: whether it began a mask
    std::vector<PixelArea> shown_;  // where drawing can still show: the target within the open masks
};

}  // namespace

void CanvasDrawer::DrawCanvases(Renderer& target) {
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        DrawVisitor visitor(target, *canvas);
        WalkCanvas(*canvas, visitor);
    }
}

}  // namespace md
