// SPDX-License-Identifier: MIT
#include "engine/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"

namespace md {

// Gives a graphic the rectangle that its hit test reads, and dumps its colour without the tint.
void Graphic::Awake() { transform().EnsureRect(); }

// All four edges count as inside, so touching neighbours both contain a shared edge.
bool Graphic::Contains(Vec2 p) const {
    const Transform& t = transform();
    const Vec2 min = t.rectMin(), size = t.rectSize();
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
}

void Graphic::DumpState(nlohmann::json& out) const { out["color"] = {color->r, color->g, color->b, color->a}; }

}  // namespace md
