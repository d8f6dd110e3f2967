// SPDX-License-Identifier: MIT
#pragma once
// The record of one break: what was broken, where a cut line entered and left it, and the pieces.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace md {

class SpriteCutInfo {
public:
    // The broken object; empty when the caller asked for the source to be destroyed.
    Ref<SceneObject> SlicedObject;
    // World points where a cut line entered and left the object; zero for shatters.
    Vec2 SliceEnterWorldPosition;
    Vec2 SliceExitWorldPosition;

    // The pieces, in creation order.
    std::vector<Ref<SceneObject>>& ChildObjects() { return m_ChildObjects; }
    const std::vector<Ref<SceneObject>>& ChildObjects() const { return m_ChildObjects; }

private:
    std::vector<Ref<SceneObject>> m_ChildObjects;
};

// A caller's list of records: breaks append to it and never remove anything.
using SpriteCutInfoList = std::vector<SpriteCutInfo>;

}  // namespace md
