// SPDX-License-Identifier: MIT
#pragma once
// Keeps an effect's size in step with one setting: when `particleScale` changes, the particle
// systems and trails on the object and below it (and, when asked, the object itself) grow or
// shrink by the ratio of the new scale to the old.

#include "engine/core/Registry.h"

namespace md {

class ParticleScaler : public Component {
public:
    float particleScale = 1;
    bool alsoScaleGameObject = true;

    static void Describe(TypeInfo<ParticleScaler>& t);
    void Start() override;
    void Update() override;

    float previousScale() const { return prevScale; }

private:
    void ApplyRatio(float ratio);
    float prevScale = 1;
};

}  // namespace md
