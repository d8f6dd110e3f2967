// SPDX-License-Identifier: MIT
#pragma once
// Helpers for painting pictures with the raster's distance fields: rounded boxes, soft drop
// shadows, raised faces with a lip, gloss, white icons, points on circles and stars. The engine's
// own shapes and the game's props are painted with them.

#include <array>
#include <cmath>

#include "engine/render/Raster.h"
#include "engine/render/Shapes.h"

namespace md::paint {

// The colour of every shadow: a deep violet rather than black, so shadows stay soft on bright colours.
inline constexpr Color kShadowInk{0.10f, 0.05f, 0.20f, 1.0f};

inline Color Shade(Color c, float v) { return {c.r * v, c.g * v, c.b * v, c.a}; }

// A rounded box given by its edges (raster pixels, y down).
inline auto Box(float left, float top, float right, float bottom, float radius) {
    return [=](Vec2 p) {
        return raster::RoundedBox(p, {(left + right) * 0.5f, (top + bottom) * 0.5f},
                                  {(right - left) * 0.5f, (bottom - top) * 0.5f}, radius);
    };
}

template <class Sdf>
void DropShadow(raster::Raster& r, Sdf&& body, Vec2 offset, float blur, float alpha) {
    r.Soft([&](Vec2 p) { return body(p - offset); }, blur, kShadowInk.WithAlpha(alpha));
}

// A body standing slightly off the page: a darker lip along its bottom and a face that shades
// from `topShade` to `bottomShade`, with a faint bevel along its edge.
struct Raise {
    float lip;
    float top, bottom;  // vertical extent of the face, for its shading
    float topShade = 1.0f, bottomShade = 0.88f, lipShade = 0.68f;
    Color colour = Color::White();
};

template <class Sdf>
void PaintRaised(raster::Raster& r, Sdf&& body, const Raise& k) {
    r.Fill(body, Shade(k.colour, k.lipShade));
    auto face = [&](Vec2 p) { return std::max(body(p), body(p + Vec2{0, k.lip})); };
    r.Fill(face, [&](Vec2 p, float distance) {
        float v = Lerp(k.topShade, k.bottomShade, raster::SmoothStep(k.top, k.bottom, p.y));
        v *= 1.0f - 0.07f * Clamp01(1.0f + distance / 3.0f);
        return Shade(k.colour, v);
    });
}

// A raised coloured part of a prop, shaded like the tinted bases.
template <class Sdf>
void RaisedPart(raster::Raster& r, Sdf&& body, Color colour, float top, float bottom, float lip = 6) {
    PaintRaised(r, body, {lip, top, bottom - lip, 1.0f, 0.86f, 0.66f, colour});
}

// The shine on a glossy button: the face shrunk by `inset`, cut off sharply at `cut`.
template <class Sdf>
void PaintGloss(raster::Raster& r, Sdf&& face, float inset, float top, float cut, float alpha) {
    r.Fill([&](Vec2 p) { return raster::Intersect(face(p) + inset, p.y - cut); }, [&](Vec2 p) {
        return Color::White().WithAlpha(Lerp(alpha, alpha * 0.35f, raster::SmoothStep(top, cut, p.y)));
    });
}

// The soft shadow a prop casts on the floor it stands on.
void FloorShadow(raster::Raster& r, Vec2 centre, Vec2 radii);

// Icons: white on a soft shadow, 128 pixels square, so they read on any button colour.
template <class Sdf>
DrawnPicture Icon(Sdf&& shape) {
    raster::Raster r(128, 128);
    DropShadow(r, shape, {0, 4}, 3.5f, 0.35f);
    r.Fill(shape, Color::White());
    return {r.ToSurface()};
}

// The point `radius` from `centre` at `degrees` (clockwise from the right, as y points down).
Vec2 Polar(Vec2 centre, float radius, float degrees);

// A five-pointed star, first point straight up.
std::array<Vec2, 10> StarPoints(Vec2 centre, float outer, float inner);

}  // namespace md::paint
