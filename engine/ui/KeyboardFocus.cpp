// SPDX-License-Identifier: MIT
#include "engine/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/UiTree.h"

namespace md {
namespace {

// Lets keys, or a timed scan, move a focus between the things on screen that take a press, and
// press them through simulated pointer events. Each frame BeginFrame sends the pointer events that
// are due, reads the keys, collects the targets afresh, moves or presses the focus, and places the
// ring last. All of it shares the one State behind S(). Target pointers last for a single frame,
// so between frames the focus is kept as an id and a position.
constexpr const char* kRingName = "FocusRing";
constexpr const char* kRingPicture = "focus_ring";

struct State {
    std::vector<std::function<void(std::vector<FocusTarget>&)>> sources;
    // Zero means no scanning; above zero, the focus steps forward by itself after this many
    // seconds.
    float scanSeconds = 0;
    float sinceStep = 0;
    Color ringColour{1, 1, 1, 1};
    // Compared with target ids and never dereferenced here, so it may outlive the object it names.
    const void* focused = nullptr;
    // Where the focus was last seen; picks the replacement when the focused target disappears.
    Vec2 lastMiddle;
    bool shown = false;
    // The pointer events of a press still to come, each with the frames to wait for it.
    std::vector<std::pair<int, Input::PointerEventRecord>> pointer;
    int ownPointerFrames = 0;  // frames whose pointer events are the focus's own presses
    Ref<SceneObject> ring;
};

// One state for the whole program, built on first use.
State& S() {
    static State state;
    return state;
}

bool TakesAPress(const SceneObject& o) {
    for (const auto& c : o.components())
        if (!c->destroyed() && c->isActiveAndEnabled() &&
            (dynamic_cast<PointerDownHandler*>(c.get()) || dynamic_cast<PointerClickHandler*>(c.get())))
            return true;
    return false;
}

// The nearest object at or above `from` that takes a press, so a label inside a button leads to
// the button. Null in gives null out.
SceneObject* PressTaker(SceneObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        if (TakesAPress(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// The screen box of an object's rectangle as its canvas shows it.
bool ScreenBox(const Canvas& canvas, const Mat4& toCanvas, const Transform& t, Vec2& min, Vec2& max) {
    if (!t.hasRect()) return false;
    const Vec2 lo = t.rectMin(), hi = t.rectMin() + t.rectSize();
    // Starts inside out, so the first corner sets both ends. All four corners are needed because
    // on a rotated object any of them can be the outermost.
    min = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    max = {-min.x, -min.y};
    for (Vec2 corner : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) {
        const Vec2 s = canvas.CanvasToScreen(toCanvas.MultiplyPoint(Vec3(corner)).xy());
        min = {std::min(min.x, s.x), std::min(min.y, s.y)};
        max = {std::max(max.x, s.x), std::max(max.y, s.y)};
    }
    // A box of one pixel or less in either direction is no target.
    return max.x - min.x > 1 && max.y - min.y > 1;
}

// Every object that takes a press and that a tap at its middle reaches.
class PressableVisitor : public UiVisitor {
public:
    PressableVisitor(Canvas& canvas, std::map<const SceneObject*, FocusTarget>& out) : canvas_(canvas), out_(out) {}
    bool Enter(const UiNode& node) override {
        const Graphic* g = node.object.GetComponent<Graphic>();
        if (!g || !g->isActiveAndEnabled() || !g->raycastTarget || !node.blocksRaycasts) return true;
        SceneObject* taker = PressTaker(&node.object);
        // A button with a picture and a label is reached twice but listed once.
        if (!taker || out_.count(taker)) return true;
        FocusTarget t;
        // The box is the taker's, not the graphic's; when the taker is an object further up, the
        // node's matrix does not apply and its own is computed.
        if (!ScreenBox(canvas_, taker == &node.object ? node.toCanvas : LocalToCanvas(taker->transform()), taker->transform(), t.min, t.max))
            return true;
        const Vec2 m = t.middle();
        if (m.x < 0 || m.y < 0 || m.x > Screen::width() || m.y > Screen::height()) return true;
        // A tap goes to whatever is topmost at the middle, so a target covered there by something
        // else is left out.
        if (PressTaker(PointerDispatch::Raycast(m)) != taker) return true;
        t.id = taker;
        out_[taker] = t;
        return true;
    }

private:
    Canvas& canvas_;
    std::map<const SceneObject*, FocusTarget>& out_;
};

// The result points into `targets` and must not outlive that vector.
const FocusTarget* WithId(const std::vector<FocusTarget>& targets, const void* id) {
    for (const FocusTarget& t : targets)
        if (t.id == id) return &t;
    return nullptr;
}

// The target nearest to `from` in the direction `way`, favouring ones straight ahead.
const FocusTarget* Towards(const std::vector<FocusTarget>& targets, Vec2 from, Vec2 way, const void* except) {
    const FocusTarget* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const FocusTarget& t : targets) {
        if (t.id == except) continue;
        const Vec2 d = t.middle() - from;
        const float ahead = d.x * way.x + d.y * way.y;
        // Drops targets behind the start or level with it, so an arrow cannot move the focus
        // backwards.
        if (ahead <= 1) continue;
        const float aside = std::fabs(d.x * way.y - d.y * way.x);
        // Sideways distance counts double. Going right, a target 100 ahead and 60 aside scores 220
        // and loses to one 200 straight ahead. On a tie the earlier in reading order stays.
        const float score = ahead + 2 * aside;
        if (score < bestScore) {
            bestScore = score;
            best = &t;
        }
    }
    return best;
}

const FocusTarget* Nearest(const std::vector<FocusTarget>& targets, Vec2 to) {
    const FocusTarget* best = nullptr;
    for (const FocusTarget& t : targets)
        if (!best || Vec2::Distance(t.middle(), to) < Vec2::Distance(best->middle(), to)) best = &t;
    return best;
}

// Null clears the focus but keeps lastMiddle.
void Focus(const FocusTarget* t) {
    State& s = S();
    s.focused = t ? t->id : nullptr;
    if (t) s.lastMiddle = t->middle();
}

void Step(const std::vector<FocusTarget>& targets, int by) {
    if (targets.empty()) return Focus(nullptr);
    const auto at = std::find_if(targets.begin(), targets.end(), [](const FocusTarget& t) { return t.id == S().focused; });
    const int n = static_cast<int>(targets.size());
    // With nothing focused, a forward step starts at -1 and lands on the first target; a backward
    // step starts at 0 and wraps to the last.
    const int from = at == targets.end() ? (by > 0 ? -1 : 0) : static_cast<int>(at - targets.begin());
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again: from 0 by -1 among 4 targets gives -1, then 3.
    Focus(&targets[static_cast<size_t>(((from + by) % n + n) % n)]);
}

// A target with its own action runs it directly; the others get a simulated tap at their middle.
void Press(const FocusTarget& t) {
    if (t.press) t.press();
    else KeyboardFocus::Tap(t.middle());
}

void ShowRing(const FocusTarget* t) {
    State& s = S();
    std::vector<Canvas*> canvases = CanvasesInDrawOrder();
    if (!t || !s.shown || canvases.empty()) {
        // Hidden, not destroyed, so the same ring can come back later.
        if (s.ring) s.ring->SetActive(false);
        return;
    }
    Canvas& top = *canvases.back();
    if (!s.ring || &s.ring->transform().parent()->gameObject() != &top.gameObject()) {
        // A canvas came on top (an ad, a popup): the ring moves there, and the old one goes.
        if (s.ring) Destroy(*s.ring);
        SceneObject& ring = SceneObject::Create(kRingName, top.transform());
        ring.transform().EnsureRect();
        Image& image = ring.AddComponent<Image>();
        image.sprite = SpriteLibrary::Find(kRingPicture);
        image.imageType = Image::Type::Sliced;
        // The ring lies over its target; if it caught the pointer, it would take the tap and hide
        // the target from the raycast in PressableVisitor.
        image.raycastTarget = false;
        s.ring = Ref<SceneObject>(&ring);
    }
    SceneObject& ring = *s.ring;
    ring.SetActive(true);
    // Repeated each time, as siblings added since would otherwise be drawn over the ring.
    ring.transform().SetAsLastSibling();
    ring.Require<Image>().color = s.ringColour;
    // The target may belong to another canvas, so its box goes through screen pixels into the
    // units of the ring's canvas.
    const Vec2 lo = top.ScreenToCanvas(t->min), hi = top.ScreenToCanvas(t->max);
    const float margin = 2 * KeyboardFocus::kRingMargin;
    ring.transform().SetAnchoredPosition((lo + hi) * 0.5f);
    ring.transform().SetSizeDelta({hi.x - lo.x + margin, hi.y - lo.y + margin});
}

// A single instance, so that Install and Uninstall pass the same address.
KeyboardFocus& TheSystem() {
    static KeyboardFocus system;
    return system;
}

}  // namespace

void KeyboardFocus::Install() {
    // Removing first keeps a repeated Install from registering the system twice.
    Engine::RemoveSystem(&TheSystem());
    Engine::AddSystem(&TheSystem());
}

void KeyboardFocus::Uninstall() {
    Engine::RemoveSystem(&TheSystem());
    Reset();
}

// The source is called on each collection of targets and appends its own to the list.
void KeyboardFocus::AddSource(std::function<void(std::vector<FocusTarget>&)> source) { S().sources.push_back(std::move(source)); }
void KeyboardFocus::SetScanSeconds(float seconds) {
    // Negative values turn scanning off; clearing sinceStep gives the first step a full interval.
    S().scanSeconds = std::max(0.0f, seconds);
    S().sinceStep = 0;
}
void KeyboardFocus::SetRingColour(Color colour) { S().ringColour = colour; }
const void* KeyboardFocus::focused() { return S().focused; }
bool KeyboardFocus::ringShown() { return S().shown; }

// Sources and ring colour survive; focus, scanning and waiting pointer events return to their
// defaults. The sources are moved out first because the assignment replaces the whole state.
void KeyboardFocus::Reset() {
    auto sources = std::move(S().sources);
    const Color colour = S().ringColour;
    S() = State{};
    S().sources = std::move(sources);
    S().ringColour = colour;
}

void KeyboardFocus::Tap(Vec2 at) { Swipe(at, at, 1); }

// Down is queued at once, the rest waits for later BeginFrame calls. With 3 frames, moves follow
// in frames 1 and 2 at a third and two thirds of the way, and Up in frame 3.
void KeyboardFocus::Swipe(Vec2 from, Vec2 to, int frames) {
    State& s = S();
    Input::QueuePointer(Input::PointerAction::Down, from);
    for (int f = 1; f < frames; ++f)
        s.pointer.push_back({f, {Input::PointerAction::Move, Vec2::Lerp(from, to, static_cast<float>(f) / static_cast<float>(frames))}});
    s.pointer.push_back({frames, {Input::PointerAction::Up, to}});
    // One frame beyond Up, during which BeginFrame does not mistake these events for a finger and
    // hide the ring.
    s.ownPointerFrames = frames + 1;
}

std::vector<FocusTarget> KeyboardFocus::Targets() {
    // Shared by all canvases, so a taker keeps its first entry. Its order is by address, which is
    // why the list is sorted below.
    std::map<const SceneObject*, FocusTarget> found;
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        PressableVisitor visitor(*canvas, found);
        WalkCanvas(*canvas, visitor);
    }
    std::vector<FocusTarget> targets;
    for (auto& [object, target] : found) targets.push_back(std::move(target));
    for (auto& source : S().sources) source(targets);
    // Reading order: rows from the top, each left to right; a row is as tall as a small button.
    const float row = static_cast<float>(Screen::height()) / 12;
    std::stable_sort(targets.begin(), targets.end(), [row](const FocusTarget& a, const FocusTarget& b) {
        // Screen y grows upwards, so it is negated to put the top first. At height 720 a row is
        // 60: middles at 700 and 670 share row -12 and sort by x, while 650 falls in row -11,
        // after them.
        const float ya = std::floor(-a.middle().y / row), yb = std::floor(-b.middle().y / row);
        return ya != yb ? ya < yb : a.middle().x < b.middle().x;
    });
    return targets;
}

void KeyboardFocus::BeginFrame() {
    State& s = S();
    // The test also counts down: each waiting event loses a frame, and one that reaches zero is
    // queued and removed.
    std::erase_if(s.pointer, [](auto& due) {
        if (--due.first > 0) return false;
        Input::QueuePointer(due.second.action, due.second.position);
        return true;
    });
    // A finger's press hides the ring: the child plays by touch again.
    if (s.ownPointerFrames > 0) --s.ownPointerFrames;
    else if (Input::pointerDown() && s.scanSeconds <= 0) s.shown = false;

    using K = Input::Key;
    const bool step = Input::keyDown(K::Tab) || Input::keyDown(K::TabBack);
    const bool arrow = Input::keyDown(K::Left) || Input::keyDown(K::Right) || Input::keyDown(K::Up) || Input::keyDown(K::Down);
    const bool press = Input::keyDown(K::Enter) || Input::keyDown(K::Space);
    bool scanStep = false;
    if (s.scanSeconds > 0) {
        s.sinceStep += Time::unscaledDeltaTime();
        // A key restarts the interval, so the scan does not step right after the player has.
        if (step || arrow || press) s.sinceStep = 0;
        if (s.sinceStep >= s.scanSeconds) {
            s.sinceStep = 0;
            scanStep = true;
        }
    }
    // With no key, no ring and no scan there is nothing to do, which saves walking the canvases
    // and casting rays in most idle frames.
    if (!step && !arrow && !press && !scanStep && !s.shown && s.scanSeconds <= 0) {
        if (s.ring && s.ring->activeSelf()) s.ring->SetActive(false);
        return;
    }

    const std::vector<FocusTarget> targets = Targets();
    const FocusTarget* current = WithId(targets, s.focused);
    // What was focused has gone (pressed away, covered): the focus goes to what is nearest.
    if (!current && s.focused) {
        // With no targets left this is null, and the focus is cleared.
        current = Nearest(targets, s.lastMiddle);
        Focus(current);
    }
    if (step || arrow || press) s.shown = true;
    if (s.scanSeconds > 0) s.shown = true;

    // One action per frame: a step goes before an arrow, and an arrow before a press.
    if (step || scanStep) {
        Step(targets, Input::keyDown(K::TabBack) ? -1 : 1);
    } else if (arrow) {
        const Vec2 way = Input::keyDown(K::Left) ? Vec2{-1, 0} : Input::keyDown(K::Right) ? Vec2{1, 0} : Input::keyDown(K::Up) ? Vec2{0, 1} : Vec2{0, -1};
        // The first arrow takes the one nearest the middle of the screen; later ones move from it.
        if (!current) Focus(Nearest(targets, {Screen::width() * 0.5f, Screen::height() * 0.5f}));
        else if (const FocusTarget* next = Towards(targets, current->middle(), way, current->id)) Focus(next);
    } else if (press) {
        // A press with nothing focused only brings the focus to the first target.
        if (current) Press(*current);
        else Step(targets, 1);
    }
    // Looked up again because the branches above change the focused id, not `current`. Storing the
    // middle each time follows a target that moves.
    current = WithId(targets, s.focused);
    if (current) s.lastMiddle = current->middle();
    ShowRing(current);
}

void KeyboardFocus::OnSceneUnloading(Scene&) {
    // A new object could get the old one's address and be taken for the focused one, so the id
    // must not survive the scene.
    S().focused = nullptr;
    S().ring.reset();
}

}  // namespace md
