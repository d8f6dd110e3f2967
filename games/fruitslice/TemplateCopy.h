// SPDX-License-Identifier: MIT
#pragma once
// Fruit, bombs and effects are templates: inactive-parked objects of the scene that are copied
// into play.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace md {

// A copy of `original` at the root of the scene, at `position`, unrotated. A template that is not
// set is a fault of the scene; `what` names it in the error.
SceneObject& CopyTemplate(const Ref<SceneObject>& original, Vec3 position, std::string_view what);

}  // namespace md
