// SPDX-License-Identifier: MIT
#include "engine/render/Raster.h"

#include <SDL.h>

namespace md::raster {

// Measures signed distance to a polygon and converts finished float pixels to bytes. The polygon
// needs at least one point, since the first is read before the loop.
float Polygon(Vec2 p, std::span<const Vec2> v) {
    float d = Vec2::Dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        // The floor on the divisor keeps a zero-length edge, made by repeated points, from
        // dividing by zero.
        Vec2 b = w - e * Clamp01(Vec2::Dot(w, e) / std::max(e.SqrLength(), 1e-9f));
        d = std::min(d, b.SqrLength());
        // Crossing test for inside/outside.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // Each edge crossed flips the sign, so an odd number of crossings ends negative, meaning
        // inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

SurfacePtr Raster::ToSurface() const {
    SurfacePtr surface = MakeRgbaSurface(width_, height_);
    if (!surface) return surface;
    for (int y = 0; y < height_; ++y) {
        uint8_t* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            const Color& c = pixels_[size_t(y) * width_ + x];
            // Skipping nearly transparent pixels also keeps the divisions below away from zero
            // alpha.
            if (c.a <= 0.5f / 255.0f) continue;
            // Rounds half away from zero as std::lround does, without its call.
            auto byte = [](float v) {
                const float f = Clamp01(v) * 255.0f;
                const int whole = int(f);
                return uint8_t(whole + (f - float(whole) >= 0.5f));
            };
            // Undoes the premultiplication: red 0.25 at alpha 0.5 becomes 0.5, stored as 128.
            row[4 * x + 0] = byte(c.r / c.a);
            row[4 * x + 1] = byte(c.g / c.a);
            row[4 * x + 2] = byte(c.b / c.a);
            row[4 * x + 3] = byte(c.a);
        }
    }
    return surface;
}

}  // namespace md::raster
