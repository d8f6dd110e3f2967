// SPDX-License-Identifier: MIT
#pragma once
// Settings for a whole branch of the user interface at once, for popups that fade in and out:
// an alpha that multiplies everything below, and switches for pointer catching and buttons.

#include "engine/core/Registry.h"

namespace md {

class CanvasGroup : public Component {
public:
    Drawn<float> alpha = 1;
    bool interactable = true;    // false: buttons below do not react
    bool blocksRaycasts = true;  // false: pictures below let the pointer through

    static void Describe(TypeInfo<CanvasGroup>& t) {
        t.field("alpha", &CanvasGroup::alpha)
            .field("interactable", &CanvasGroup::interactable)
            .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }
};

// Whether every enabled group on the object and above it lets its buttons react.
bool GroupsAllowInteraction(const SceneObject& object);

}  // namespace md
