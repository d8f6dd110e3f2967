// SPDX-License-Identifier: MIT
#pragma once
// On a star of the win screen: its own sound (the audio source on its child at index 3, which
// plays when enabled) is switched on at start only while sound is on.

#include "engine/core/Registry.h"

namespace md {

class Star1Sound : public Component {
public:
    static void Describe(TypeInfo<Star1Sound>&) {}
    void Start() override;
};

}  // namespace md
