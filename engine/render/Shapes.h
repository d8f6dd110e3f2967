#pragma once
// The game's drawn pictures: panels, buttons, bars, icons and a few friendly props, each painted
// when it is first asked for.
//
// Most are white or grey, made to be tinted by the colour of the Image that shows them: "panel",
// "popup", "button", "button_round", "bar_bg", "bar_fill" and "shelf" carry nine-slice borders and
// stretch to any size; their soft shadow lies inside the picture, so the body itself is a few
// pixels smaller than the rectangle that shows it. "cash_register", "cash_drawer", "mixer", "dirt_blob", "curtain",
// "stopwatch_face", "potion" and "potion_bottle" are painted in colour. "stopwatch_face" and
// "clock_hand" pivot on the watch's centre so that a hand placed on the face turns about it.
// "potion_liquid" (white, tinted) fits inside "potion_bottle", drawn under it.

#include <optional>
#include <span>
#include <string_view>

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

    // The names of every drawn picture.
    static std::span<const std::string_view> Names();
    // Paints the picture of that name; nothing if there is none. Safe on any thread.
    static std::optional<DrawnPicture> Paint(std::string_view name);
};

}  // namespace md
