// SPDX-License-Identifier: MIT
#include "games/fruitslice/TemplateCopy.h"

#include <string>

namespace md {

// Clones a template and then overwrites the copy's position and rotation, so the pose the template
// was parked in does not carry over; an unset template throws before anything is created.
SceneObject& CopyTemplate(const Ref<SceneObject>& original, Vec3 position, std::string_view what) {
    const SceneObject* source = original.get();
    if (!source) throw SceneError("the " + std::string(what) + " template is not set");
    SceneObject& copy = Instantiate(*source);
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(Quat{});
    return copy;
}

}  // namespace md
