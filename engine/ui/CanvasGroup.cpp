// SPDX-License-Identifier: MIT
#include "engine/ui/CanvasGroup.h"

namespace md {

// Climbs from the object through its parents; one enabled group with interactable off gives false,
// no group at all gives true.
bool GroupsAllowInteraction(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace md
