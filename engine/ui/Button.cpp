// SPDX-License-Identifier: MIT
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatch.h"

namespace md {
namespace {

constexpr float kPressSeconds = 0.08f;  // time the press scale takes to settle

// Steps from `from` to `to` in a straight line that takes `seconds` of real time for a change of 1.
float Approach(float from, float to, float seconds) {
    const float step = seconds > 0 ? Time::unscaledDeltaTime() / seconds : 1.0f;
    return from < to ? std::min(to, from + step) : std::max(to, from - step);
}

Color Approach(Color from, Color to, float seconds) {
    return {Approach(from.r, to.r, seconds), Approach(from.g, to.g, seconds), Approach(from.b, to.b, seconds),
            Approach(from.a, to.a, seconds)};
}

}  // namespace

void Button::Describe(TypeInfo<Button>& t) {
    t.field("interactable", &Button::interactable)
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("fadeDuration", &Button::fadeDuration)
        .field("pressedScale", &Button::pressedScale)
        .field("onClick", &Button::onClick)
        .op("Click", &Button::Click);
}

Image* Button::Target() const {
    if (Image* i = targetGraphic.get()) return i;
    return gameObject().GetComponent<Image>();
}

bool Button::IsInteractable() const { return interactable && GroupsAllowInteraction(gameObject()); }

Color Button::StateColor() const {
    if (!IsInteractable()) return disabledColor;
    // A press that turned into a scroll is no press any more.
    return held_ && !PointerDispatch::dragging() ? pressedColor : normalColor;
}

void Button::Start() {
    if (Image* target = Target()) target->tint = StateColor();
}

void Button::Update() {
    if (Image* target = Target()) target->tint = Approach(target->tint, StateColor(), fadeDuration);
    const bool pressedLook = held_ && IsInteractable() && !PointerDispatch::dragging();
    // The whole press takes kPressSeconds, however deep it goes.
    const float depth = std::max(std::fabs(1 - pressedScale), 1e-3f);
    ChangeStamp::Set(scale_, Approach(scale_, pressedLook ? pressedScale : 1.0f, kPressSeconds / depth));
}

void Button::OnDisable() {
    held_ = false;
    ChangeStamp::Set(scale_, 1.0f);
    if (Image* target = Target()) target->tint = Color::White();
}

void Button::OnPointerDown(const PointerEvent&) { held_ = IsInteractable(); }

void Button::OnPointerUp(const PointerEvent&) { held_ = false; }

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) Click();
}

void Button::Click() {
    for (const Binding& b : onClick) b.Invoke(gameObject());
}

}  // namespace md
