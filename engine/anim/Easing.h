// SPDX-License-Identifier: MIT
#pragma once
// How a key's value is reached from the key before it.

#include <optional>
#include <string_view>

namespace md {

enum class Ease {
    Linear,
    EaseIn,     // starts slow
    EaseOut,    // ends slow
    EaseInOut,  // slow at both ends
    BackOut,    // overshoots a little, then settles: a bouncy arrival
    Elastic,    // springs past the value a few times, dying away
    Step,       // holds the previous value, then jumps at the key's time
};

// Maps the segment's progress u (0..1) to the blend between the two keys: 0 at 0 and 1 at 1 for
// every easing; BackOut and Elastic leave 0..1 on the way.
float ApplyEase(Ease ease, float u);
std::optional<Ease> EaseFromName(std::string_view name);
// "linear, easeIn, ..." for error messages.
const char* EaseNames();

}  // namespace md
