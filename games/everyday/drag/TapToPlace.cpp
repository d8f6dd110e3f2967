// SPDX-License-Identifier: MIT
#include "games/everyday/drag/TapToPlace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/DumpValues.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/PointerDispatch.h"
#include "games/everyday/drag/DragSettings.h"

namespace md {
namespace {

constexpr const char* kHaloGlow = "soft_circle";
constexpr const char* kHaloRim = "ring";

Ref<TapCarrier>& Current() {
    static Ref<TapCarrier> carrier;
    return carrier;
}

TapCarrier* CarrierOfScene(bool make) {
    if (TapCarrier* c = Current().get()) return c;
    if (!make) return nullptr;
    SceneObject* canvas = Find::Object("Canvas");
    if (!canvas) return nullptr;
    TapCarrier* c = canvas->GetComponent<TapCarrier>();
    if (!c) c = &canvas->AddComponent<TapCarrier>();
    Current() = Ref<TapCarrier>(c);
    return c;
}

// The enabled component of the object that is a T: a picture placed for good has its drag switched off.
template <class T>
T* FindOn(const SceneObject& o) {
    for (const auto& c : o.components())
        if (!c->destroyed() && c->isActiveAndEnabled())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

// Screen pixels in canvas units, which keep their size at every window shape.
float CanvasUnits(float pixels) {
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    return pixels * Canvas::SizeFor(aspect).y / static_cast<float>(Screen::height());
}

const Camera& MainCamera() {
    const Camera* camera = Camera::main();
    if (!camera) throw SceneError("tapping a picture to its place needs a main camera");
    return *camera;
}

Vec2 ScreenOf(Vec2 world) { return MainCamera().WorldToScreenPoint(world); }

// The place's box in the world, grown as its halo is: a tap on the glow counts as on the place.
bool HaloBounds(const SceneObject& place, Bounds2D& out) {
    const Collider2D* collider = place.GetComponent<Collider2D>();
    if (!collider || !collider->enabled()) return false;
    const Bounds2D b = collider->bounds();
    const Vec2 half = b.size() * (0.5f * TapCarrier::kHaloGrowth);
    out = {b.center() - half, b.center() + half};
    return true;
}

bool IsWithin(const SceneObject* o, const SceneObject& ancestor) {
    for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// The nearest object from `o` upwards that is a tappable picture.
SceneObject* TappableAt(SceneObject* o) {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (FindOn<TapPlaceable>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

}  // namespace

namespace TapToPlace {

bool HoldRelease(Component& caller, const PointerEvent& e) {
    SceneObject& picture = caller.gameObject();
    TapCarrier* carrier = CarrierOfScene(false);
    if (carrier && carrier->delivering()) return false;
    if (carrier && carrier->lifted() == &picture) {
        // Another release handler of the release that lifted it hears the same answer; a later
        // tap on the lifted picture lets go of it.
        if (carrier->liftFrame() == Time::frameCount()) return true;
        carrier->Forget();
        return false;
    }
    if (CanvasUnits(Vec2::Distance(e.position, e.pressPosition)) > kTapTravel) return false;
    const TapPlaceable* placeable = FindOn<TapPlaceable>(picture);
    const DragSettings* drag = FindOn<DragSettings>(picture);
    if (!placeable || !drag || !drag->isHoldingItem || placeable->TapPlaces().empty()) return false;
    carrier = CarrierOfScene(true);
    if (!carrier) return false;
    carrier->Lift(picture, e.position);
    return true;
}

Vec2 GuidePoint(const SceneObject& picture) {
    const TapCarrier* carrier = Current().get();
    if (carrier && carrier->lifted() == &picture) return carrier->guide();
    return Input::pointerPosition();
}

SceneObject* Lifted() {
    const TapCarrier* carrier = Current().get();
    return carrier ? carrier->lifted() : nullptr;
}

}  // namespace TapToPlace

DragSettings* TapCarrier::Drag() const { return lifted_ ? FindOn<DragSettings>(*lifted_) : nullptr; }
TapPlaceable* TapCarrier::Placeable() const { return lifted_ ? FindOn<TapPlaceable>(*lifted_) : nullptr; }

void TapCarrier::Lift(SceneObject& picture, Vec2 at) {
    if (lifted_ && lifted_.get() != &picture) LetGo();
    lifted_ = Ref<SceneObject>(&picture);
    place_.reset();
    guide_ = at;
    liftFrame_ = Time::frameCount();
    state_ = State::Lifted;
    stateSeconds_ = 0;
    breath_ = 0;
    ShowHalos();
}

void TapCarrier::Update() {
    if (state_ == State::None) return;
    const DragSettings* drag = Drag();
    // Let go by the game itself (a round's end, the app going away, a tool whose mess is all clean).
    if (!lifted_ || !drag || !drag->isHoldingItem || !lifted_->activeInHierarchy()) {
        Forget();
        return;
    }
    stateSeconds_ += Time::deltaTime();
    if (Input::pointerDown() && liftFrame_ != Time::frameCount()) TakeTap(Input::pointerPosition());
    switch (state_) {
        case State::Carrying: FollowCarry(); break;
        case State::Arrived:
            if (stateSeconds_ < kSettleSeconds) break;
            if (place_ && Placeable()->RestsOn(*place_)) state_ = State::Resting;
            else LetGo();
            break;
        case State::Resting:
            // Its mess is clean: it waits, lifted, for the next place.
            if (!place_ || !Placeable()->RestsOn(*place_)) state_ = State::Lifted;
            break;
        case State::Lifted:
        case State::None: break;
    }
    if (state_ == State::Lifted) ShowHalos();
    else ClearHalos();
}

void TapCarrier::TakeTap(Vec2 at) {
    SceneObject* hit = PointerDispatch::Raycast(at);
    // On the lifted picture itself: its own release decides.
    if (IsWithin(hit, *lifted_)) return;
    // Another picture was taken: this one goes home.
    if (TappableAt(hit)) {
        LetGo();
        return;
    }
    const Vec2 world = MainCamera().ScreenToWorldPoint({at.x, at.y, Canvas::kPlaneDistance}).xy();
    for (SceneObject* place : Placeable()->TapPlaces()) {
        Bounds2D area;
        if (place && HaloBounds(*place, area) && area.Contains(world)) {
            Carry(*place);
            return;
        }
    }
    LetGo();
}

void TapCarrier::Carry(SceneObject& place) {
    place_ = Ref<SceneObject>(&place);
    state_ = State::Carrying;
    stateSeconds_ = 0;
    FollowCarry();
}

void TapCarrier::FollowCarry() {
    const Collider2D* collider = place_ ? place_->GetComponent<Collider2D>() : nullptr;
    if (!collider || !collider->enabled()) {
        LetGo();
        return;
    }
    // The picture floats offsetVector away from the point it follows: that point sits so that the
    // picture itself comes to the place's middle.
    const Vec2 middle = ScreenOf(collider->bounds().center());
    guide_ = middle - Drag()->offsetVector.xy();
    const Vec2 picture = ScreenOf(lifted_->transform().position().xy());
    if (CanvasUnits(Vec2::Distance(picture, middle)) < kArrivedDistance) {
        state_ = State::Arrived;
        stateSeconds_ = 0;
    } else if (stateSeconds_ >= kCarrySeconds) {
        LetGo();
    }
}

void TapCarrier::LetGo() {
    SceneObject* picture = lifted_.get();
    if (!picture) {
        Forget();
        return;
    }
    const PointerEvent e{guide_, guide_, {}, picture, false};
    delivering_ = true;
    const auto components = picture->components();
    for (const auto& c : components)
        if (!c->destroyed() && c->isActiveAndEnabled())
            if (auto* up = dynamic_cast<PointerUpHandler*>(c.get())) Engine::SafeCall(c.get(), "OnPointerUp", [&] { up->OnPointerUp(e); });
    delivering_ = false;
    Forget();
}

void TapCarrier::Forget() {
    state_ = State::None;
    lifted_.reset();
    place_.reset();
    ClearHalos();
}

void TapCarrier::ShowHalos() {
    Canvas* canvas = gameObject().GetComponent<Canvas>();
    if (!canvas) return;
    Transform& root = transform();
    if (!haloLayer_) {
        SceneObject& layer = SceneObject::Create("TapHalos", root);
        layer.transform().EnsureRect();
        haloLayer_ = Ref<SceneObject>(&layer);
    }
    // Under the lifted picture (and the layer it is carried in), over what came before it.
    Transform& layer = haloLayer_->transform();
    for (Transform* t = &lifted_->transform(); t; t = t->parent())
        if (t->parent() == &root) {
            // Taken out first, the layer leaves a gap that moves a later picture one place up.
            const int under = layer.siblingIndex() < t->siblingIndex() ? t->siblingIndex() - 1 : t->siblingIndex();
            if (layer.siblingIndex() != under) layer.SetSiblingIndex(under);
            break;
        }

    std::vector<SceneObject*> places = Placeable()->TapPlaces();
    std::erase_if(halos_, [&](auto& entry) {
        const bool stale = std::find(places.begin(), places.end(), entry.first) == places.end();
        if (stale && entry.second) Destroy(*entry.second);
        return stale || !entry.second;
    });
    breath_ += Time::unscaledDeltaTime();
    const float wave = 0.5f - 0.5f * std::cos(breath_ * 2 * std::numbers::pi_v<float> / kHaloBreathSeconds);
    const float scale = root.lossyScale().x;
    for (SceneObject* place : places) {
        Bounds2D area;
        if (!place || !HaloBounds(*place, area) || scale == 0) continue;
        Ref<SceneObject>& halo = halos_[place];
        if (!halo) halo = Ref<SceneObject>(&MakeHalo(layer));
        Transform& t = halo->transform();
        t.SetPosition({area.center().x, area.center().y, root.position().z});
        t.SetSizeDelta(area.size() * (1 / scale));
        const float grow = 1 + kHaloSwell * wave;
        t.SetLocalScale({grow, grow, 1});
        Color c = kHaloColour;
        c.a = kHaloLeast + (kHaloMost - kHaloLeast) * wave;
        halo->Require<Image>().color = c;
        halo->transform().GetChild(0).gameObject().Require<Image>().color = c;
    }
}

SceneObject& TapCarrier::MakeHalo(Transform& layer) {
    // A soft glow with a bright rim: seen on any floor, and clearly a place rather than a thing.
    SceneObject& halo = SceneObject::Create("Halo", layer);
    halo.transform().EnsureRect();
    Image& glow = halo.AddComponent<Image>();
    glow.sprite = SpriteLibrary::Find(kHaloGlow);
    glow.raycastTarget = false;
    SceneObject& rim = SceneObject::Create("Rim", halo.transform());
    rim.transform().EnsureRect();
    rim.transform().SetAnchors({0, 0}, {1, 1});
    rim.transform().SetSizeDelta({0, 0});
    Image& ring = rim.AddComponent<Image>();
    ring.sprite = SpriteLibrary::Find(kHaloRim);
    ring.raycastTarget = false;
    return halo;
}

void TapCarrier::ClearHalos() {
    for (auto& [place, halo] : halos_)
        if (halo) Destroy(*halo);
    halos_.clear();
}

void TapCarrier::OnDestroy() {
    if (Current().get() == this) Current().reset();
}

void TapCarrier::DumpState(nlohmann::json& out) const {
    static const char* const kStates[] = {"none", "lifted", "carrying", "arrived", "resting"};
    out["lifted"] = PathOrNull(lifted_);
    out["place"] = PathOrNull(place_);
    out["state"] = kStates[static_cast<int>(state_)];
    out["halos"] = static_cast<int>(halos_.size());
}

void RegisterTapToPlace() {
    Registry::Get().Register<TapCarrier>("TapCarrier");
    // The places a lifted picture can go take the keyboard focus too: Enter there taps them.
    KeyboardFocus::AddSource([](std::vector<FocusTarget>& targets) {
        const TapCarrier* carrier = Current().get();
        const TapPlaceable* placeable = carrier && carrier->lifted() ? FindOn<TapPlaceable>(*carrier->lifted()) : nullptr;
        if (!placeable || carrier->state() != TapCarrier::State::Lifted) return;
        for (SceneObject* place : placeable->TapPlaces()) {
            Bounds2D area;
            if (!place || !HaloBounds(*place, area)) continue;
            const Vec2 a = ScreenOf(area.min), b = ScreenOf(area.max);
            targets.push_back({{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}, place, {}});
        }
    });
}

}  // namespace md
