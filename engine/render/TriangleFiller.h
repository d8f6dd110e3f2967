// SPDX-License-Identifier: MIT
#pragma once
// Fills triangles straight into the pixels of an ARGB8888 surface, the way SDL's software
// renderer draws SDL_RenderGeometry with SDL_BLENDMODE_BLEND, only much faster: pixel centres
// inside the triangle (top-left fill rule, positions in 1/256 pixel), texture coordinates
// interpolated across the screen, the nearest texel of a straight-alpha RGBA32 picture,
// modulated by the interpolated vertex colour and blended "over" what is there.
//
// Works in target space: y points down, texture coordinates have v pointing down and are
// clamped to 0..1. Triangles with a coordinate that is not finite or lies more than kMaxCoord
// pixels out are left out; nothing is ever written outside the clip box.

#include <span>

#include "engine/render/PixelOps.h"

struct SDL_Vertex;

namespace md {

// Draws the triangles `indices` names (three at a time; every index must name one of
// `vertices`), textured by `picture` (nullptr: plain vertex colour; otherwise CanFillFrom).
void FillTriangles(const FillTarget& target, const SDL_Surface* picture, std::span<const SDL_Vertex> vertices,
                   std::span<const int> indices);

constexpr float kMaxCoord = 1 << 21;

}  // namespace md
