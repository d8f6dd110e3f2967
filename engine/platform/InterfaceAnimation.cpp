// SPDX-License-Identifier: MIT
#include "engine/platform/InterfaceAnimation.h"

#include "engine/anim/AnimProperty.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace md {

// Registers setters with AnimProperties that write an animated value into an object's components,
// each returning whether it found one to write to. A static flag makes repeated calls return at
// once, so the setters are added only once.
void InstallInterfaceAnimation() {
    static bool done = false;
    if (done) return;
    done = true;
    AnimProperties::AddSetter("alpha", [](SceneObject& o, const AnimValue& v) {
        if (auto* group = o.GetComponent<CanvasGroup>()) {
            group->alpha = v.AsFloat();
            return true;
        }
        if (auto* graphic = o.GetComponent<Graphic>()) {
            // Starts from the graphic's present colour so that only its alpha changes; the "color"
            // setter below replaces the whole colour.
            graphic->color = graphic->color->WithAlpha(v.AsFloat());
            return true;
        }
        return false;
    });
    AnimProperties::AddSetter("color", [](SceneObject& o, const AnimValue& v) {
        auto* graphic = o.GetComponent<Graphic>();
        if (graphic) graphic->color = v.AsColor();
        return graphic != nullptr;
    });
    AnimProperties::AddSetter("fill", [](SceneObject& o, const AnimValue& v) {
        auto* image = o.GetComponent<Image>();
        if (image) image->fillAmount = v.AsFloat();
        return image != nullptr;
    });
}

}  // namespace md
