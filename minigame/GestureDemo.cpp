// SPDX-License-Identifier: MIT
#include "minigame/GestureDemo.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "menu/Menu.h"
#include "menu/MenuManager.h"

namespace md {

namespace {

// The fingertip of the pointing hand: a little left of the picture's middle, at its top.
constexpr Vec2 kFingertip{0.42f, 0.96f};
// A carried picture floats this far above the finger, as a dragged one does.
constexpr float kCarryLift = 30;

SceneObject& PictureChild(Transform& parent, const char* name, Vec2 size) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.transform().EnsureRect();
    o.transform().SetSizeDelta(size);
    Image& image = o.AddComponent<Image>();
    image.raycastTarget = false;
    image.preserveAspect = true;
    return o;
}

}  // namespace

void GestureDemo::Describe(TypeInfo<GestureDemo>& t) {
    t.field("tutorial", &GestureDemo::tutorial)
        .field("follow", &GestureDemo::follow)
        .field("target", &GestureDemo::target)
        .field("path", &GestureDemo::path)
        .field("press", &GestureDemo::press)
        .field("release", &GestureDemo::release)
        .field("stepSeconds", &GestureDemo::stepSeconds)
        .field("restSeconds", &GestureDemo::restSeconds)
        .field("carry", &GestureDemo::carry)
        .op("Play", &GestureDemo::Play)
        .op("Stop", &GestureDemo::Stop);
}

void GestureDemo::Awake() {
    if (path.empty()) throw SceneError("the gesture demonstration \"" + gameObject().path() + "\" has no path");
    if (stepSeconds <= 0) throw SceneError("the gesture demonstration \"" + gameObject().path() + "\" needs a stepSeconds above 0");
    const int last = static_cast<int>(path.size()) - 1;
    if (release < 0) release = last;
    if (press < 0 || press > release || release > last)
        throw SceneError("the gesture demonstration \"" + gameObject().path() + "\" presses at point " + std::to_string(press) +
                         " and lifts at point " + std::to_string(release) + " of " + std::to_string(last + 1));
    transform().EnsureRect();
    // The scene may give the hand and the carried picture as children; else they are made here.
    Transform* givenCarried = transform().Find("Carried");
    if (carry) {
        if (givenCarried) carried_ = &givenCarried->gameObject();
        else if (follow && follow->GetComponent<Image>()) carried_ = &PictureChild(transform(), "Carried", {100, 100});
        else throw SceneError("the gesture demonstration \"" + gameObject().path() + "\" carries a picture but has none to carry");
    } else if (givenCarried) {
        givenCarried->gameObject().SetActive(false);
    }
    if (Transform* givenHand = transform().Find("Hand")) {
        hand_ = &givenHand->gameObject();
    } else {
        hand_ = &PictureChild(transform(), "Hand", {kHandSize, kHandSize});
        hand_->Require<Image>().sprite = SpriteLibrary::Find(kHandPicture);
    }
    hand_->transform().EnsureRect();
    hand_->transform().SetPivot(kFingertip);
    // The fade away dims the hand and the props together; the pointer passes through.
    fader_ = gameObject().GetComponent<CanvasGroup>();
    if (!fader_) fader_ = &gameObject().AddComponent<CanvasGroup>();
    fader_->blocksRaycasts = false;
    Show(false);
}

void GestureDemo::OnEnable() {
    if (!tutorial) Play();
}

void GestureDemo::Play() {
    // Not behind a pause or over an ending: the game under it is what it shows.
    if (done_ || (tutorial && PlayCovered())) return;
    playing_ = true;
    clock_ = 0;
    point_ = 0;
    // Over the real objects: over everything the scene draws on its canvas, wherever the scene
    // file put it.
    if (tutorial) transform().SetAsLastSibling();
    // The picture as it is now: games give their objects their pictures as they start.
    if (carried_ && follow) {
        carried_->Require<Image>().sprite = follow->Require<Image>().sprite;
        if (follow->transform().hasRect()) carried_->transform().SetSizeDelta(follow->transform().rectSize());
    }
    Show(true);
}

void GestureDemo::Stop() {
    playing_ = false;
    fadeLeft_ = 0;
    if (fader_) fader_->alpha = 1;
    Show(false);
}

bool GestureDemo::PlayCovered() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (const MenuManager* menus = t->gameObject().GetComponent<MenuManager>()) return menus->PlayCovered();
    return false;
}

void GestureDemo::FadeAway() {
    done_ = true;
    playing_ = false;
    fadeLeft_ = kFadeSeconds;
}

void GestureDemo::Fade() {
    fadeLeft_ = std::max(0.0f, fadeLeft_ - Time::unscaledDeltaTime());
    fader_->alpha = fadeLeft_ / kFadeSeconds;
    if (fadeLeft_ > 0) return;
    Show(false);
    fader_->alpha = 1;
}

void GestureDemo::WatchTutorial() {
    if (!tutorial || playing_ || done_) return;
    // Closed: gone, or (sooner, while it still animates away) its panel no longer open.
    const Menu* menu = tutorial->GetComponent<Menu>();
    const bool shown = tutorial->activeInHierarchy();
    const bool menuOpen = shown && menu && menu->IsOpen();
    if (shown) tutorialSeen_ = true;
    if (menuOpen) tutorialMenuOpened_ = true;
    if (tutorialSeen_ && (!shown || (tutorialMenuOpened_ && !menuOpen))) {
        tutorialSeen_ = tutorialMenuOpened_ = false;
        Play();
    }
}

void GestureDemo::Update() {
    if (fadeLeft_ > 0) Fade();
    WatchTutorial();
    if (!playing_) return;
    // The child's own first touch is what the demonstration over the game waited for.
    if (tutorial && Input::pointerDown()) {
        done_ = true;
        Stop();
        return;
    }
    // A hand showing the game over its ending, or behind a popup, shows nothing to follow.
    if (tutorial && PlayCovered()) {
        FadeAway();
        return;
    }
    clock_ += Time::unscaledDeltaTime();
    const int last = static_cast<int>(path.size()) - 1;
    const float loop = stepSeconds * static_cast<float>(last) + restSeconds;
    while (clock_ >= loop) clock_ -= loop;
    const float along = std::min(clock_ / stepSeconds, static_cast<float>(last));
    point_ = static_cast<int>(along);
    const int next = std::min(point_ + 1, last);
    const float t = along - static_cast<float>(point_);
    // Eased between two points: the hand starts and stops as a finger does.
    const float eased = t * t * (3 - 2 * t);
    const Vec2 a = PointAt(point_), b = PointAt(next);
    const bool resting = clock_ >= stepSeconds * static_cast<float>(last);
    Place(a + (b - a) * eased, !resting && point_ >= press && point_ < release);
}

Vec2 GestureDemo::AnchorOf(int anchor) const {
    if (anchor == 2) return {0, 0};
    const SceneObject* o = anchor == 0 ? follow.get() : anchor == 1 ? target.get() : nullptr;
    if (!o) throw SceneError("the gesture demonstration \"" + gameObject().path() + "\" has a point on anchor " + std::to_string(anchor) +
                             ", which names no object (0 follow, 1 target, 2 its middle)");
    const Transform& t = o->transform();
    Vec2 screen;
    if (const Canvas* canvas = CanvasOf(t))
        screen = canvas->CanvasToScreen(LocalToCanvas(t).MultiplyPoint(Vec3{}).xy());
    else if (const Camera* camera = Camera::main())
        screen = camera->WorldToScreenPoint(t.position().xy());
    else
        throw SceneError("the gesture demonstration \"" + gameObject().path() + "\" follows a world object but there is no main camera");
    Vec2 local;
    ScreenToLocal(transform(), screen, local);
    return local;
}

Vec2 GestureDemo::PointAt(int index) const {
    const Vec3 p = path[static_cast<size_t>(index)];
    return AnchorOf(static_cast<int>(p.z)) + p.xy();
}

// The hand and the scene's own pictures of the demonstration ("Props": a fruit, a crossed-out
// bomb) show only while it plays; a carried picture only while pressed.
void GestureDemo::Show(bool shown) {
    if (hand_) hand_->SetActive(shown);
    if (Transform* props = transform().Find("Props")) props->gameObject().SetActive(shown);
    if (carried_) carried_->SetActive(false);
    pressed_ = false;
}

void GestureDemo::Place(Vec2 at, bool pressed) {
    pressed_ = pressed;
    hand_->transform().SetLocalPosition({at.x, at.y, 0});
    const float s = pressed ? kPressedScale : 1;
    hand_->transform().SetLocalScale({s, s, 1});
    if (!carried_) return;
    carried_->SetActive(pressed);
    carried_->transform().SetLocalPosition({at.x, at.y + kCarryLift, 0});
}

void GestureDemo::DumpState(nlohmann::json& out) const {
    out["playing"] = playing_;
    out["pressed"] = pressed_;
    out["point"] = point_;
}

}  // namespace md
