// SPDX-License-Identifier: MIT
#pragma once
// Where something sits inside a rectangle: upper/middle/lower by left/center/right. Texts align
// their lines with it, grid layouts their block of cells.

#include <string_view>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/EnumCodec.h"

namespace md {

enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

inline constexpr std::pair<std::string_view, Alignment> kAlignmentNames[] = {
    {"UpperLeft", Alignment::UpperLeft},     {"UpperCenter", Alignment::UpperCenter}, {"UpperRight", Alignment::UpperRight},
    {"MiddleLeft", Alignment::MiddleLeft},   {"MiddleCenter", Alignment::MiddleCenter}, {"MiddleRight", Alignment::MiddleRight},
    {"LowerLeft", Alignment::LowerLeft},     {"LowerCenter", Alignment::LowerCenter}, {"LowerRight", Alignment::LowerRight},
};

template <>
struct Codec<Alignment> : NamedEnumCodec<Alignment, kAlignmentNames> {};

// The alignment as fractions of the free space: x 0 left .. 1 right, y 0 bottom .. 1 top.
inline Vec2 AlignmentFraction(Alignment a) {
    const int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

}  // namespace md
