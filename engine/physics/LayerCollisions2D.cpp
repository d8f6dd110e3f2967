// SPDX-License-Identifier: MIT
#include "engine/physics/LayerCollisions2D.h"

#include "engine/physics/Physics2D.h"

namespace md {

// Makes the listed layer pairs ignore each other on Awake and collide again on OnDestroy, whatever
// their setting was before. Both go through Apply, so ignoredPairs should stay unchanged in
// between.
void LayerCollisions2D::Describe(TypeInfo<LayerCollisions2D>& t) {
    t.field("ignoredPairs", &LayerCollisions2D::ignoredPairs);
}

void LayerCollisions2D::Awake() { Apply(true); }
void LayerCollisions2D::OnDestroy() { Apply(false); }

void LayerCollisions2D::Apply(bool ignore) {
    for (const auto& pair : ignoredPairs) {
        if (pair.size() != 2) throw SceneError("LayerCollisions2D on \"" + gameObject().path() + "\": a pair names two layers");
        Physics2D::IgnoreLayerCollision(pair[0], pair[1], ignore);
    }
}

}  // namespace md
