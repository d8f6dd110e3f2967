// SPDX-License-Identifier: MIT
#include "engine/anim/Easing.h"

#include <cmath>

#include "engine/core/Math.h"

namespace md {
namespace {
// Shapes the progress between two animation keys and looks a shape up by its text name. The lookup
// walks the table and gives nullopt for a name it lacks, leaving the error to the caller. The list
// of names for messages is a separate literal, so a new easing has to go into the table, the
// switch and that list.
struct NamedEase {
    const char* name;
    Ease ease;
};
constexpr NamedEase kEases[] = {{"linear", Ease::Linear},   {"easeIn", Ease::EaseIn},   {"easeOut", Ease::EaseOut},
                                {"easeInOut", Ease::EaseInOut}, {"backOut", Ease::BackOut}, {"elastic", Ease::Elastic},
                                {"step", Ease::Step}};
}  // namespace

float ApplyEase(Ease ease, float u) {
    u = Clamp01(u);
    switch (ease) {
        case Ease::Linear: return u;
        case Ease::EaseIn: return u * u;
        case Ease::EaseOut: return 1 - (1 - u) * (1 - u);
        case Ease::EaseInOut: return u < 0.5f ? 2 * u * u : 1 - (2 - 2 * u) * (2 - 2 * u) / 2;
        case Ease::BackOut: {
            // Since c3 is c1 + 1, the curve starts at 0: at u = 0, w is -1 and 1 - c3 + c1 = 0.
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            float w = u - 1;
            return 1 + c3 * w * w * w + c1 * w * w;
        }
        case Ease::Elastic: {
            // At u = 1 the formula below gives about 1.0005, so the ends are returned as they are.
            if (u <= 0 || u >= 1) return u;
            constexpr float c4 = 2 * kPi / 3;
            return std::pow(2.0f, -10 * u) * std::sin((u * 10 - 0.75f) * c4) + 1;
        }
        case Ease::Step: return u < 1 ? 0.0f : 1.0f;
    }
    return u;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (auto& e : kEases)
        if (name == e.name) return e.ease;
    return std::nullopt;
}

const char* EaseNames() { return "linear, easeIn, easeOut, easeInOut, backOut, elastic or step"; }

}  // namespace md
