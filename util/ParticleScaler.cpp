#include "util/ParticleScaler.h"

#include "engine/core/SceneObject.h"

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
    if (alsoScaleGameObject) transform().SetLocalScale(transform().localScale() * ratio);
}

}  // namespace md
