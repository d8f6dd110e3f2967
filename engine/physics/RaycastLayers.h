// SPDX-License-Identifier: MIT
#pragma once
// Which layers ray casts and point probes look at.

#include "engine/core/Layers.h"

namespace md {

// What ray casts look at unless told otherwise: every layer but "Ignore Raycast".
inline constexpr unsigned kDefaultRaycastLayers = ~(1u << Layers::IgnoreRaycast);

inline bool InLayerMask(int layer, unsigned layerMask) {
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u) != 0;
}

}  // namespace md
