// SPDX-License-Identifier: MIT
#pragma once
// World renderers are drawn by sorting layer first, back to front: "Background", "Default",
// "Foreground", "Effects". A name that is not one of these counts as "Default".

#include <array>
#include <string_view>

namespace md::SortingLayers {

inline constexpr std::array<std::string_view, 4> kNames = {"Background", "Default", "Foreground", "Effects"};
inline constexpr int kDefault = 1;

// Position of the layer in drawing order.
constexpr int Index(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<int>(i);
    return kDefault;
}

}  // namespace md::SortingLayers
