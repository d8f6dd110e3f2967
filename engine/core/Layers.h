// SPDX-License-Identifier: MIT
#pragma once
// Object layers by name, as scene files write them.

#include <optional>
#include <string_view>

namespace md {

namespace Layers {
constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;
constexpr unsigned AllLayers = 0xFFFFFFFFu;

inline std::optional<int> NameToLayer(std::string_view name) {
    if (name == "Default") return Default;
    if (name == "TransparentFX") return TransparentFX;
    if (name == "Ignore Raycast") return IgnoreRaycast;
    if (name == "Water") return Water;
    if (name == "UI") return UI;
    return std::nullopt;
}
}  // namespace Layers

}  // namespace md
