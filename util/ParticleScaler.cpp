// SPDX-License-Identifier: MIT
#include "util/ParticleScaler.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Trail.h"

namespace md {

void ParticleScaler::Describe(TypeInfo<ParticleScaler>& t) {
    t.field("particleScale", &ParticleScaler::particleScale).field("alsoScaleGameObject", &ParticleScaler::alsoScaleGameObject);
}

void ParticleScaler::Start() { prevScale = particleScale; }

void ParticleScaler::Update() {
    // A scale of zero (or less) would lose the effect's size for good: it waits for a usable value.
    if (particleScale == prevScale || particleScale <= 0 || prevScale <= 0) return;
    ApplyRatio(particleScale / prevScale);
    prevScale = particleScale;
}

void ParticleScaler::ApplyRatio(float ratio) {
    // Sizes, speeds and spread grow together, so the effect looks the same, only bigger.
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        p->startSize *= ratio;
        if (p->endSize) p->endSize = *p->endSize * ratio;
        p->startSpeedMin *= ratio;
        p->startSpeedMax *= ratio;
        p->shapeRadius *= ratio;
        p->gravityModifier *= ratio;
    }
    for (Trail* t : gameObject().GetComponentsInChildren<Trail>(true)) {
        t->startWidth *= ratio;
        t->endWidth *= ratio;
    }
    if (alsoScaleGameObject) transform().SetLocalScale(transform().localScale() * ratio);
}

}  // namespace md
