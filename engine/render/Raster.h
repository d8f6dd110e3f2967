// SPDX-License-Identifier: MIT
#pragma once
// A small painting surface for the drawn pictures: shapes are signed distance functions (negative
// inside, in pixels), painted with one pixel of anti-aliasing or a soft falloff, composited
// "over" in premultiplied floating point. Raster coordinates have y pointing down, like the
// surface rows they end up in.

#include <algorithm>
#include <cmath>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Atlas.h"

namespace md::raster {

// --- distances ---

inline float Circle(Vec2 p, Vec2 centre, float radius) { return Vec2::Distance(p, centre) - radius; }

inline float Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
    // Scaled circle: close enough to the true distance for the round blobs it draws.
    Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    return (q.Length() - 1.0f) * std::min(radii.x, radii.y);
}

inline float RoundedBox(Vec2 p, Vec2 centre, Vec2 halfSize, float radius) {
    radius = std::min({radius, halfSize.x, halfSize.y});
    Vec2 q{std::fabs(p.x - centre.x) - halfSize.x + radius, std::fabs(p.y - centre.y) - halfSize.y + radius};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

inline float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    Vec2 pa = p - a, ba = b - a;
    float h = Clamp01(Vec2::Dot(pa, ba) / std::max(ba.SqrLength(), 1e-6f));
    return (pa - ba * h).Length() - radius;
}

// Exact distance to a closed polygon (any winding, may be concave).
float Polygon(Vec2 p, std::span<const Vec2> points);

// A ring of the given centre-line radius and thickness.
inline float Ring(Vec2 p, Vec2 centre, float radius, float thickness) {
    return std::fabs(Vec2::Distance(p, centre) - radius) - thickness * 0.5f;
}

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float from, float cut) { return std::max(from, -cut); }
inline float Intersect(float a, float b) { return std::max(a, b); }
// Union that melts the two shapes together within `k` pixels.
inline float SmoothUnion(float a, float b, float k) {
    float h = Clamp01(0.5f + 0.5f * (b - a) / k);
    return LerpUnclamped(b, a, h) - k * h * (1.0f - h);
}

// --- coverage ---

// Hard edge with one pixel of anti-aliasing.
inline float Fill(float distance) { return Clamp01(0.5f - distance); }
// Soft edge fading over `blur` pixels on either side of the outline (shadows, glows).
inline float Soft(float distance, float blur) {
    float t = Clamp01(0.5f - distance / (2.0f * blur));
    return t * t * (3.0f - 2.0f * t);
}
inline float SmoothStep(float edge0, float edge1, float x) {
    float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

inline Color Grey(float v, float alpha = 1) { return {v, v, v, alpha}; }

// --- painting ---

class Raster {
public:
    Raster(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height, Color::Clear()) {}

    // Paints the inside of a shape with one pixel of anti-aliasing. `shade` is a colour or a
    // function giving one (straight alpha) of the pixel centre, or of the centre and the shape's
    // distance there (so that a shading by distance need not work it out again).
    template <class Sdf, class Shade>
    void Fill(Sdf&& sdf, Shade&& shade) {
        PaintNear(sdf, 0.5f, [](float d) { return raster::Fill(d); }, shade);
    }
    // Paints a shape with an edge that fades over `blur` pixels either side (shadows, glows).
    template <class Sdf, class Shade>
    void Soft(Sdf&& sdf, float blur, Shade&& shade) {
        PaintNear(sdf, blur, [blur](float d) { return raster::Soft(d, blur); }, shade);
    }
    // Paints every pixel, weighted by cover(p) in 0..1.
    template <class Cover, class Shade>
    void Paint(Cover&& cover, Shade&& shade) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) Blend(x, y, cover(Centre(x, y)), shade);
    }

    // Straight-alpha RGBA32 copy.
    SurfacePtr ToSurface() const;

private:
    static constexpr int kTile = 8;

    static Vec2 Centre(int x, int y) { return {x + 0.5f, y + 0.5f}; }

    template <class Shade>
    void Blend(int x, int y, float cover, Shade&& shade) {
        if (cover <= 0) return;
        Color s;
        if constexpr (std::is_invocable_v<Shade&, Vec2>) s = shade(Centre(x, y));
        else s = shade;
        const float alpha = cover * s.a;
        Color& dst = pixels_[size_t(y) * width_ + x];
        const float keep = 1.0f - alpha;
        dst = {s.r * alpha + dst.r * keep, s.g * alpha + dst.g * keep, s.b * alpha + dst.b * keep, alpha + dst.a * keep};
    }

    // Visits the pixels within `reach` of the shape only, where the coverage goes from 1 (at
    // `reach` inside) to 0 (at `reach` outside): distances grow no faster than the distance
    // travelled, so a tile whose centre is farther away than its half-diagonal plus `reach` holds
    // nothing to paint, and one that far inside is covered whole.
    template <class Sdf, class Coverage, class Shade>
    void PaintNear(Sdf& sdf, float reach, Coverage coverage, Shade& shade) {
        const float tileReach = reach + kTile * 0.7072f;
        for (int ty = 0; ty < height_; ty += kTile)
            for (int tx = 0; tx < width_; tx += kTile) {
                const float atCentre = sdf(Vec2{tx + kTile * 0.5f, ty + kTile * 0.5f});
                if (atCentre > tileReach) continue;
                const bool covered = atCentre < -tileReach;
                const int x1 = std::min(width_, tx + kTile), y1 = std::min(height_, ty + kTile);
                for (int y = ty; y < y1; ++y)
                    for (int x = tx; x < x1; ++x) {
                        if constexpr (std::is_invocable_v<Shade&, Vec2, float>) {
                            const float d = sdf(Centre(x, y));
                            Blend(x, y, coverage(d), [&](Vec2 p) { return shade(p, d); });
                        } else {
                            Blend(x, y, covered ? 1.0f : coverage(sdf(Centre(x, y))), shade);
                        }
                    }
            }
    }

    int width_, height_;
    std::vector<Color> pixels_;  // premultiplied
};

}  // namespace md::raster
