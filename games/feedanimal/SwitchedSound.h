// SPDX-License-Identifier: MIT
#pragma once
// A sound of the feeding scene that its animations start (the penguin's gulp, the belt, the ice
// gate): plays the audio source on its object, unless the player has switched the sound off.

#include "engine/core/Registry.h"

namespace md {

class SwitchedSound : public Component {
public:
    static void Describe(TypeInfo<SwitchedSound>& t);
    void Play();
};

}  // namespace md
