#include "engine/ui/CanvasDrawer.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiTree.h"

namespace md {
namespace {

class DrawVisitor : public UiVisitor {
public:
    DrawVisitor(Renderer& target, const Canvas& canvas) : target_(target), batch_(target) {
        // Canvas space to the target's pixels: the canvas fills the whole target.
        const Vec2 size = canvas.size();
        const float w = float(target.width()), h = float(target.height());
        canvasToTarget_ = Mat4::TRS({w * 0.5f, h * 0.5f, 0}, {}, {w / size.x, h / size.y, 1});
        pixelsPerUnit_ = h / size.y;
    }

    bool Enter(const UiNode& node) override {
        Graphic* g = node.object.GetComponent<Graphic>();
        if (g && !g->isActiveAndEnabled()) g = nullptr;
        Mask* mask = node.object.GetComponent<Mask>();
        Graphic* shape = mask ? mask->shapeGraphic() : nullptr;
        const Mat4 toTarget = canvasToTarget_ * node.toCanvas;

        // Fully transparent pictures (hit areas, faded-out layers) cost a software fill and show nothing.
        const bool visible = g && g->drawColor().a * node.alpha > 0;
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
        }
        return true;
    }

    void Leave(const UiNode&) override {
        if (masks_.back()) {
            batch_.Flush();
            target_.EndMask();
        }
        masks_.pop_back();
    }

private:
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
};

}  // namespace

void CanvasDrawer::DrawCanvases(Renderer& target) {
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        DrawVisitor visitor(target, *canvas);
        WalkCanvas(*canvas, visitor);
    }
}

}  // namespace md
