// SPDX-License-Identifier: MIT
#include "engine/render/PaintKit.h"

namespace md::paint {

// Paints floor shadows and works out points on circles and stars.
void FloorShadow(raster::Raster& r, Vec2 centre, Vec2 radii) {
    r.Soft([=](Vec2 p) { return raster::Ellipse(p, centre, radii); }, radii.y * 0.5f, kShadowInk.WithAlpha(0.3f));
}

Vec2 Polar(Vec2 centre, float radius, float degrees) {
    return {centre.x + radius * std::cos(degrees * kDeg2Rad), centre.y + radius * std::sin(degrees * kDeg2Rad)};
}

std::array<Vec2, 10> StarPoints(Vec2 centre, float outer, float inner) {
    std::array<Vec2, 10> pts;
    // Points lie 36 degrees apart, even ones on the outer radius: i = 0 is at -90, i = 1 at -54 on
    // the inner.
    for (int i = 0; i < 10; ++i) pts[i] = Polar(centre, i % 2 ? inner : outer, -90.0f + 36.0f * i);
    return pts;
}

}  // namespace md::paint
