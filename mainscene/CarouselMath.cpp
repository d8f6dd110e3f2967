// SPDX-License-Identifier: MIT
#include "mainscene/CarouselMath.h"

#include <cmath>

namespace md::carousel {

std::vector<float> SnapPositions(int count, float length, float cell, float spacing) {
    std::vector<float> snaps;
    // With length 300, cell 100 and spacing 20 the snaps are 100, -20, -140.
    float snap = length * 0.5f - cell * 0.5f;
    for (int i = 0; i < count; ++i) {
        snaps.push_back(snap);
        snap -= cell + spacing;
    }
    return snaps;
}

// The extra 1 makes neighbouring intervals overlap, and the first match wins: with snaps 100 and
// -20 and half 60, position 39.5 lies in both and gives 0.
std::optional<int> SnapIntervalIndex(const std::vector<float>& snaps, float position, float half) {
    for (size_t j = 0; j < snaps.size(); ++j)
        if (snaps[j] - half - 1 < position && position <= snaps[j] + half) return static_cast<int>(j);
    return std::nullopt;
}

float FocusScale(float distance, float pitch, float focused, float unfocused) {
    // With pitch 120, focused 1 and unfocused 0.6, distance 60 gives 0.8.
    const float scale = std::fabs(std::fabs(distance) * (focused - unfocused) / pitch - focused);
    return scale <= unfocused ? unfocused : scale;
}

float FocusGrey(float distance, float pitch, float shade, float unfocused, float scale) {
    if (shade == unfocused) return scale;
    return std::fabs(std::fabs(distance) * (1 - shade) / pitch - 1);
}

}  // namespace md::carousel
