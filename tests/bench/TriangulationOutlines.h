// SPDX-License-Identifier: MIT
#pragma once
// The outlines the triangulation is timed on, shared by the geometry benchmark and the comparison
// with earcut.hpp so that both time exactly the same points.

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/Math.h"

namespace md::bench {

// A circle collider's shatter outline: the largest outline the fruit game triangulates.
inline std::vector<Vec2> CircleOutline() {
    std::vector<Vec2> circle;
    for (int k = 0; k < 32; ++k) circle.emplace_back(std::sin(k * kPi / 16), std::cos(k * kPi / 16));
    return circle;
}

// A star of 16 points: every other corner turns inwards.
inline std::vector<Vec2> StarOutline() {
    std::vector<Vec2> star;
    for (int k = 0; k < 32; ++k) {
        const float r = k % 2 ? 0.45f : 1.0f;
        star.emplace_back(r * std::sin(k * kPi / 16), r * std::cos(k * kPi / 16));
    }
    return star;
}

// 64 points at random distances round the centre: many corners turn inwards, and few are ears.
inline std::vector<Vec2> RandomOutline() {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> radius(0.2f, 1.0f);
    std::vector<Vec2> outline;
    for (int k = 0; k < 64; ++k) {
        const float r = radius(random);
        outline.emplace_back(r * std::sin(k * kPi / 32), r * std::cos(k * kPi / 32));
    }
    return outline;
}

struct NamedOutline {
    const char* name;
    std::vector<Vec2> (*make)();
};
inline constexpr NamedOutline kTriangulationOutlines[] = {
    {"Circle", CircleOutline}, {"Star", StarOutline}, {"Random", RandomOutline}};

}  // namespace md::bench
