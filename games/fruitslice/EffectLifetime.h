// SPDX-License-Identifier: MIT
#pragma once
// Removes a copied effect (a juice splash, the bomb's explosion) once its particle systems, its
// own and its children's, have stopped and their last particle has gone.

#include "engine/core/Registry.h"

namespace md {

class EffectLifetime : public Component {
public:
    static void Describe(TypeInfo<EffectLifetime>&) {}
    void Update() override;
};

}  // namespace md
