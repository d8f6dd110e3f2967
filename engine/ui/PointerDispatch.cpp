// SPDX-License-Identifier: MIT
#include "engine/ui/PointerDispatch.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiTree.h"

namespace md {
namespace {

// Turns the frame's down, move and up records into handler calls on scene objects. PressDown
// chooses the targets with a raycast and a walk up the parents, Move starts and feeds a drag, and
// Release ends both and decides whether a click follows. They share one static Press, so a single
// press is followed at a time. Raycast goes through the canvases in drawing order and keeps the
// last hit, and Send delivers each call to the enabled handlers of one object.
struct Press {
    bool active = false;
    bool dragging = false;
    Vec2 pressPosition, lastPosition;
    Ref<SceneObject> pressTarget;  // takes down and up
    Ref<SceneObject> clickTarget;
    Ref<SceneObject> dragTarget;
};

Press& P() {
    static Press press;
    return press;
}

float& PressArea() {
    static float scale = 1;
    return scale;
}

bool TakesAPress(const SceneObject& o);

// Whether a press at `local` lands on the graphic: on its rectangle, grown about its middle by the
// press area scale when the graphic leads to something that takes a press.
bool PressLandsOn(const Graphic& g, const SceneObject& object, Vec2 local) {
    if (g.Contains(local)) return true;
    // At a scale of 1 the test above is final, and without a rectangle there is nothing to grow.
    if (PressArea() <= 1 || !object.transform().hasRect()) return false;
    bool takes = false;
    // The parents count too: a press on an icon inside a button climbs to the button's handler, so
    // the icon's area grows as well.
    for (const Transform* t = &object.transform(); t && !takes; t = t->parent()) takes = TakesAPress(t->gameObject());
    if (!takes) return false;
    const Transform& rect = object.transform();
    // A picture 100 units wide at scale 1.5 catches presses up to 75 units either side of its
    // middle instead of 50.
    const Vec2 middle = rect.rectMin() + rect.rectSize() * 0.5f, half = rect.rectSize() * (0.5f * PressArea());
    return local.x >= middle.x - half.x && local.x <= middle.x + half.x && local.y >= middle.y - half.y && local.y <= middle.y + half.y;
}

// The last graphic in drawing order that catches the point; masks cut away what they hide.
class RaycastVisitor : public UiVisitor {
public:
    explicit RaycastVisitor(Vec2 canvasPoint) : point_(canvasPoint) {}
    bool Enter(const UiNode& node) override {
        Vec2 local;
        if (!CanvasToLocal(node.toCanvas, point_, local)) return false;
        // Tested before the object's own graphic and with the plain shape, so a grown press area
        // does not reach outside a mask.
        if (Mask* mask = node.object.GetComponent<Mask>())
            if (Graphic* shape = mask->shapeGraphic(); shape && !shape->Contains(local)) return false;
        if (Graphic* g = node.object.GetComponent<Graphic>())
            if (g->isActiveAndEnabled() && g->raycastTarget && node.blocksRaycasts && PressLandsOn(*g, node.object, local)) hit = &node.object;
        return true;
    }
    SceneObject* hit = nullptr;

private:
    Vec2 point_;
};

// Matches by dynamic_cast, so a component takes part by deriving from the handler type. An object
// whose handlers are all disabled counts as having none, and the search goes on to its parent.
template <class Handler>
bool Handles(const SceneObject& o) {
    for (const auto& c : o.components())
        if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// Drag handlers do not count, so a picture that leads only to a scroll view keeps its own size as
// press area.
bool TakesAPress(const SceneObject& o) { return Handles<PointerDownHandler>(o) || Handles<PointerClickHandler>(o); }

template <class Handler>
SceneObject* NearestHandler(SceneObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        if (Handles<Handler>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Calls every enabled handler of the object; an error in one is logged and the rest still hear.
template <class Handler, class Call>
void Send(const Ref<SceneObject>& target, const char* name, Call&& call) {
    SceneObject* o = target.get();
    if (!o) return;
    const auto components = o->components();  // a handler may add components
    // The state is checked just before each call, since an earlier handler may have disabled or
    // destroyed a later component.
    for (const auto& c : components)
        if (!c->destroyed() && c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<Handler*>(c.get())) Engine::SafeCall(c.get(), name, [&] { call(*h); });
}

// The delta is taken from lastPosition, so the event must be built before that is moved on.
PointerEvent EventAt(Vec2 position) {
    const Press& p = P();
    return {position, p.pressPosition, position - p.lastPosition, p.pressTarget.get(), p.dragging};
}

// Scales by canvas height over screen height: on a canvas 1000 units high and a screen of 2000
// pixels, 20 pixels are 10 units.
float CanvasUnits(float pixels) {
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    return pixels * Canvas::SizeFor(aspect).y / static_cast<float>(Screen::height());
}

// Sends end of drag, then up, then click. The event is built once at the start, so all three see
// the same drag state.
void Release(Vec2 position) {
    Press& p = P();
    const PointerEvent e = EventAt(position);
    if (p.dragging) Send<EndDragHandler>(p.dragTarget, "OnEndDrag", [&](EndDragHandler& h) { h.OnEndDrag(e); });
    Send<PointerUpHandler>(p.pressTarget, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    if (!p.dragging && p.clickTarget) {
        // Looked up again after the up handlers ran: sliding off the object, or an up handler
        // covering it, cancels the click.
        SceneObject* clicked = NearestHandler<PointerClickHandler>(PointerDispatch::Raycast(position));
        if (clicked == p.clickTarget.get())
            Send<PointerClickHandler>(p.clickTarget, "OnPointerClick", [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    }
    // Cleared last, so dragging() still answers true while the end and up handlers run.
    p = Press{};
}

void PressDown(Vec2 position) {
    Press& p = P();
    if (p.active) Release(position);  // a second press without a release ends the first
    SceneObject* hit = PointerDispatch::Raycast(position);
    p.active = true;
    p.pressPosition = p.lastPosition = position;
    SceneObject* down = NearestHandler<PointerDownHandler>(hit);
    p.clickTarget = Ref<SceneObject>(NearestHandler<PointerClickHandler>(hit));
    // Without a down handler the click object takes the press, so it gets the up as well and is
    // the one named in the events.
    p.pressTarget = down ? Ref<SceneObject>(down) : p.clickTarget;
    const PointerEvent e = EventAt(position);
    Send<PointerDownHandler>(p.pressTarget, "OnPointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(e); });
    // Looked for after the down handlers ran: one of them may switch a scroll view off.
    p.dragTarget = Ref<SceneObject>(NearestHandler<DragHandler>(hit));
    Send<PotentialDragHandler>(p.dragTarget, "OnInitializePotentialDrag",
                               [&](PotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void Move(Vec2 position) {
    Press& p = P();
    if (p.active) {
        // Measured from the press and not from the last move, so a slow drag made of tiny steps
        // still adds up to the threshold.
        if (!p.dragging && p.dragTarget && CanvasUnits(Vec2::Distance(position, p.pressPosition)) > PointerDispatch::kDragThreshold) {
            p.dragging = true;
            const PointerEvent e = EventAt(position);
            Send<BeginDragHandler>(p.dragTarget, "OnBeginDrag", [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
        }
        // The move that crosses the threshold sends both the begin and the first drag.
        if (p.dragging) {
            const PointerEvent e = EventAt(position);
            Send<DragHandler>(p.dragTarget, "OnDrag", [&](DragHandler& h) { h.OnDrag(e); });
        }
    }
    p.lastPosition = position;
}

}  // namespace

void PointerDispatch::DispatchFrameEvents() {
    // Records are taken one by one, so a down and an up within one frame still make a whole press.
    for (const Input::PointerEventRecord& e : Input::events()) {
        switch (e.action) {
            case Input::PointerAction::Down: PressDown(e.position); break;
            case Input::PointerAction::Move: Move(e.position); break;
            case Input::PointerAction::Up:
                // An up with no press in progress, such as one after Reset, is dropped.
                if (P().active) Release(e.position);
                break;
        }
    }
}

SceneObject* PointerDispatch::Raycast(Vec2 screenPixels) {
    SceneObject* hit = nullptr;
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        RaycastVisitor visitor(canvas->ScreenToCanvas(screenPixels));
        WalkCanvas(*canvas, visitor);
        // A canvas that catches nothing leaves the hit of an earlier one standing.
        if (visitor.hit) hit = visitor.hit;
    }
    return hit;
}

bool PointerDispatch::dragging() { return P().dragging; }

// The area can grow but not shrink: 0.5 is stored as 1.
void PointerDispatch::SetPressAreaScale(float scale) { PressArea() = scale > 1 ? scale : 1; }
float PointerDispatch::pressAreaScale() { return PressArea(); }

// The targets are told nothing: no up, end of drag or click is sent.
void PointerDispatch::Reset() { P() = Press{}; }

bool PointerOverUI() { return ObjectUnderPointer() != nullptr; }

SceneObject* ObjectUnderPointer() { return PointerDispatch::Raycast(Input::pointerPosition()); }

}  // namespace md
