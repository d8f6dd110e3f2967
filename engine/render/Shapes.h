// SPDX-License-Identifier: MIT
#pragma once
// Drawn pictures by name, each painted when it is first asked for. The engine paints its own
// generic shapes: panels, buttons, bars, circles, stars, sparkles and icons; a game adds its own
// pictures at start-up with Register.
//
// The engine's shapes are white or grey, made to be tinted by the colour of the Image that shows
// them: "panel", "popup", "button", "button_round", "bar_bg" and "bar_fill" carry nine-slice
// borders and stretch to any size; their soft shadow lies inside the picture, so the body itself
// is a few pixels smaller than the rectangle that shows it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Atlas.h"

namespace md {

struct DrawnPicture {
    DrawnPicture() = default;
    DrawnPicture(SurfacePtr s, SliceBorders b = {}, Vec2 p = {0.5f, 0.5f}) : surface(std::move(s)), borders(b), pivot(p) {}
    SurfacePtr surface;  // RGBA32, straight alpha
    SliceBorders borders;
    Vec2 pivot{0.5f, 0.5f};
};

class Shapes {
public:
    static constexpr float kPixelsPerUnit = 100;
    using Painter = DrawnPicture (*)();

    // Adds a picture painted by `paint` the first time it is shown. Call at start-up, before
    // anything is drawn. A name is registered once: the same painter again changes nothing, a
    // different one is refused with an error in the log and the first stays.
    static void Register(std::string_view name, Painter paint);
    // The names of every drawn picture, the engine's first, then in the order they were registered.
    static const std::vector<std::string>& Names();
    // Paints the picture of that name; nothing if there is none. Safe on any thread.
    static std::optional<DrawnPicture> Paint(std::string_view name);
};

}  // namespace md
