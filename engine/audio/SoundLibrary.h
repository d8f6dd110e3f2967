// SPDX-License-Identifier: MIT
#pragma once
// Every clip by name: synthesised from its registered recipe the first time it is played, or a
// sound file that the device backend reads when it first plays it. Clips then live for the rest
// of the run.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace md {

class SoundLibrary {
public:
    // The clip of that name, or null when there is none.
    static AudioClipPtr Get(std::string_view name);
    // Every clip name, in the order the recipes were registered.
    static const std::vector<std::string>& Names();
};

}  // namespace md
