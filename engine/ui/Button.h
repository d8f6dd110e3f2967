// SPDX-License-Identifier: MIT
#pragma once
// A button: a click (press and release on it without dragging) calls its bindings. While held it
// shrinks a little and tints its picture; a button that is not interactable shows the disabled
// tint and ignores the pointer.

#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Events.h"
#include "engine/core/Registry.h"

namespace md {

class Image;

class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    bool interactable = true;
    Ref<Image> targetGraphic;  // unset: the picture on the button's own object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;  // seconds of real time for the tint to change
    float pressedScale = 0.94f;
    std::vector<Binding> onClick;

    static void Describe(TypeInfo<Button>& t);
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

    // Interactable, and no canvas group above switches interaction off.
    bool IsInteractable() const;
    // Calls the bindings, as a click does.
    void Click();
    // The press look's scale, applied when drawing and hit-testing (the transform is not touched,
    // so code that scales the button keeps its own value).
    float visualScale() const { return scale_; }

private:
    Image* Target() const;
    Color StateColor() const;
    bool held_ = false;
    float scale_ = 1;
};

}  // namespace md
