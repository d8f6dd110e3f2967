// SPDX-License-Identifier: MIT
#pragma once
// What a state dump shows for an object a component points at: its path or its name, or null when
// it points at none (or at one destroyed since).

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace md {

inline nlohmann::json PathOrNull(const Ref<SceneObject>& o) { return o ? nlohmann::json(o->path()) : nlohmann::json(); }
inline nlohmann::json NameOrNull(const Ref<SceneObject>& o) { return o ? nlohmann::json(o->name()) : nlohmann::json(); }

}  // namespace md
