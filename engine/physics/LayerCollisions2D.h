// SPDX-License-Identifier: MIT
#pragma once
// A scene's table of layers whose solid colliders pass through each other, e.g. the pieces of a
// cut fruit, which would otherwise push against their neighbours at every step. Set while the
// component lives; triggers are not affected.
//   {"type": "LayerCollisions2D", "ignoredPairs": [[8, 8]]}

#include <vector>

#include "engine/core/Registry.h"

namespace md {

class LayerCollisions2D : public Component {
public:
    std::vector<std::vector<int>> ignoredPairs;

    static void Describe(TypeInfo<LayerCollisions2D>& t);
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply(bool ignore);
};

}  // namespace md
