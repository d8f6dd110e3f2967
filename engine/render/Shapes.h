#pragma once
// The game's drawn pictures: panels, buttons, bars, icons and a few friendly props, painted at
// start-up into one atlas texture.
//
// Most are white or grey, made to be tinted by the colour of the Image that shows them: "panel",
// "popup", "button", "button_round", "bar_bg", "bar_fill" and "shelf" carry nine-slice borders and
// stretch to any size; their soft shadow lies inside the picture, so the body itself is a few
// pixels smaller than the rectangle that shows it. "cash_register", "cash_drawer", "mixer", "dirt_blob", "curtain",
// "stopwatch_face", "potion" and "potion_bottle" are painted in colour. "stopwatch_face" and
// "clock_hand" pivot on the watch's centre so that a hand placed on the face turns about it.
// "potion_liquid" (white, tinted) fits inside "potion_bottle", drawn under it.

#include <span>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace md {

class Shapes {
public:
    static constexpr float kPixelsPerUnit = 100;

    // The names of every drawn picture.
    static std::span<const std::string_view> Names();
    // Paints them all (on a few threads) into one texture.
    static std::vector<SpriteRef> Build();
};

}  // namespace md
