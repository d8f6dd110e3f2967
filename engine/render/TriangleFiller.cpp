// SPDX-License-Identifier: MIT
#include "engine/render/TriangleFiller.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace md {
namespace {

constexpr int kSubBits = 8;  // positions in 1/256 pixel
constexpr int64_t kOne = int64_t{1} << kSubBits;
constexpr int64_t kHalf = kOne / 2;
constexpr int kUvBits = 16;  // texel coordinates in 1/65536 texel
// Attributes of nearly flat triangles are cut off here, far beyond any texture, so that no
// fixed-point value overflows along a span.
constexpr double kMaxAttribute = double(int64_t{1} << 30);

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    const int64_t q = a / b;
    return q - ((a % b != 0) && (a < 0));
}
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }  // b > 0

using namespace pixel;

// How a span's pixels get their colour.
enum class Shade {
    Texel,         // the texel as it is (white, opaque vertices)
    TintedTexel,   // the texel times one vertex colour
    ShadedTexel,   // the texel times the interpolated vertex colour
    Colour,        // one vertex colour
    ShadedColour,  // the interpolated vertex colour
};

// A value that changes linearly across the screen: at the pixel centre (x, y) it is
// at + dx * x + dy * y (x, y in pixels from the first vertex).
struct Plane {
    double at = 0, dx = 0, dy = 0;
};

struct Picture {
    const uint8_t* pixels = nullptr;
    int pitch = 0;  // bytes
    int width = 0, height = 0;
};

// One row's run of covered pixels and the attributes at its first pixel.
struct Span {
    uint32_t* dst;
    int count;
    int64_t u, v, du, dv;  // texel coordinates, kUvBits fraction
    int64_t c[4], dc[4];   // r, g, b, a with 16 fraction bits
};

int64_t ToFixed(double v, int bits) {
    return static_cast<int64_t>(std::llround(std::clamp(v, -kMaxAttribute, kMaxAttribute) * double(int64_t{1} << bits)));
}

template <Shade kShade>
void FillSpan(Span s, const Picture& pic, SDL_Color tint) {
    constexpr bool kTextured = kShade == Shade::Texel || kShade == Shade::TintedTexel || kShade == Shade::ShadedTexel;
    constexpr bool kShaded = kShade == Shade::ShadedTexel || kShade == Shade::ShadedColour;
    if constexpr (kShade == Shade::Colour) {
        const uint32_t src = Pack(tint.r, tint.g, tint.b, tint.a);
        if (tint.a == 255) {
            std::fill_n(s.dst, s.count, src);
        } else if (tint.a != 0) {
            for (int i = 0; i < s.count; ++i) BlendOver(s.dst[i], src);
        }
        return;
    }
    const int64_t maxU = int64_t{pic.width - 1}, maxV = int64_t{pic.height - 1};
    for (int i = 0; i < s.count; ++i) {
        uint32_t src = 0xFFFFFFFFu;
        if constexpr (kTextured) {
            const int64_t tx = std::clamp<int64_t>(s.u >> kUvBits, 0, maxU);
            const int64_t ty = std::clamp<int64_t>(s.v >> kUvBits, 0, maxV);
            src = LoadTexel(pic.pixels + ty * pic.pitch + tx * 4);
            s.u += s.du;
            s.v += s.dv;
        }
        if constexpr (kShade == Shade::TintedTexel) src = Modulate(src, tint.r, tint.g, tint.b, tint.a);
        if constexpr (kShaded) {
            auto channel = [&](int k) { return static_cast<uint32_t>(std::clamp<int64_t>(s.c[k] >> 16, 0, 255)); };
            src = Modulate(src, channel(0), channel(1), channel(2), channel(3));
            for (int k = 0; k < 4; ++k) s.c[k] += s.dc[k];
        }
        BlendOver(s.dst[i], src);
    }
}

using SpanFiller = void (*)(Span, const Picture&, SDL_Color);

SpanFiller ChooseFiller(bool textured, bool uniform, SDL_Color c) {
    if (textured) {
        if (!uniform) return FillSpan<Shade::ShadedTexel>;
        return IsOpaqueWhite(c) ? FillSpan<Shade::Texel> : FillSpan<Shade::TintedTexel>;
    }
    return uniform ? FillSpan<Shade::Colour> : FillSpan<Shade::ShadedColour>;
}

// One edge of the triangle as the function E(X, Y) = (Y - Yi) dx - (X - Xi) dy on fixed-point
// positions, positive inside. A pixel centre exactly on an edge belongs to the triangle only
// on a top or left edge, so that triangles sharing an edge cover each pixel once.
struct Edge {
    int64_t xi, yi, dx, dy, bias;
    Edge(int64_t x0, int64_t y0, int64_t x1, int64_t y1) : xi(x0), yi(y0), dx(x1 - x0), dy(y1 - y0) {
        const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        bias = topLeft ? 0 : -1;
    }
    // E at the centre of pixel (0, py), made to test ">= 0".
    int64_t AtRowStart(int64_t py) const { return (py * kOne + kHalf - yi) * dx - (kHalf - xi) * dy + bias; }
};

// Narrows [xl, xr) to the pixels of the row where the edge is inside; `e` is its value at x = 0.
void ClipSpan(const Edge& edge, int64_t e, int64_t& xl, int64_t& xr) {
    const int64_t step = -edge.dy * kOne;  // E's change per pixel to the right
    if (step > 0) {
        xl = std::max(xl, CeilDiv(-e, step));
    } else if (step < 0) {
        xr = std::min(xr, FloorDiv(e, -step) + 1);
    } else if (e < 0) {
        xr = xl;
    }
}

void FillTriangle(const FillTarget& target, const Picture& pic, const SDL_Vertex* v0, const SDL_Vertex* v1,
                  const SDL_Vertex* v2) {
    const SDL_Vertex* v[3] = {v0, v1, v2};
    int64_t X[3], Y[3];
    for (int k = 0; k < 3; ++k) {
        const float x = v[k]->position.x, y = v[k]->position.y;
        if (!(std::fabs(x) <= kMaxCoord && std::fabs(y) <= kMaxCoord)) return;  // NaN fails too
        X[k] = std::llround(double(x) * kOne);
        Y[k] = std::llround(double(y) * kOne);
    }
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    if (area == 0) return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        area = -area;
    }
    const PixelBox& clip = target.clip;
    const int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    const int64_t rowBegin = std::max<int64_t>(clip.y0, CeilDiv(minY - kHalf, kOne));
    const int64_t rowEnd = std::min<int64_t>(clip.y1, FloorDiv(maxY - kHalf, kOne) + 1);
    if (rowBegin >= rowEnd || clip.x0 >= clip.x1) return;

    const Edge edges[3] = {{X[1], Y[1], X[2], Y[2]}, {X[2], Y[2], X[0], Y[0]}, {X[0], Y[0], X[1], Y[1]}};

    // Attribute planes, from the first vertex, in pixels.
    const double x0 = double(X[0]) / kOne, y0 = double(Y[0]) / kOne;
    const double d1x = double(X[1] - X[0]) / kOne, d1y = double(Y[1] - Y[0]) / kOne;
    const double d2x = double(X[2] - X[0]) / kOne, d2y = double(Y[2] - Y[0]) / kOne;
    const double det = double(area) / double(kOne * kOne);
    auto plane = [&](double a0, double a1, double a2) {
        const double e1 = a1 - a0, e2 = a2 - a0;
        const double dx = (e1 * d2y - e2 * d1y) / det, dy = (e2 * d1x - e1 * d2x) / det;
        return Plane{a0 - dx * x0 - dy * y0, dx, dy};  // at pixel-space origin
    };
    auto finite = [](float f) { return std::isfinite(f) ? double(f) : 0.0; };
    const bool textured = pic.pixels != nullptr;
    Plane u, w;
    if (textured) {
        u = plane(finite(v[0]->tex_coord.x) * pic.width, finite(v[1]->tex_coord.x) * pic.width,
                  finite(v[2]->tex_coord.x) * pic.width);
        w = plane(finite(v[0]->tex_coord.y) * pic.height, finite(v[1]->tex_coord.y) * pic.height,
                  finite(v[2]->tex_coord.y) * pic.height);
    }
    const bool uniform = SameColor(v[0]->color, v[1]->color) && SameColor(v[0]->color, v[2]->color);
    if (uniform && v[0]->color.a == 0) return;
    Plane colour[4];
    if (!uniform) {
        auto channel = [&](int k, const SDL_Color& c) {
            return double(k == 0 ? c.r : k == 1 ? c.g : k == 2 ? c.b : c.a);
        };
        for (int k = 0; k < 4; ++k)
            colour[k] = plane(channel(k, v[0]->color), channel(k, v[1]->color), channel(k, v[2]->color));
    }
    const SpanFiller fill = ChooseFiller(textured, uniform, v[0]->color);

    const int64_t du = ToFixed(u.dx, kUvBits), dv = ToFixed(w.dx, kUvBits);
    int64_t dc[4] = {};
    if (!uniform)
        for (int k = 0; k < 4; ++k) dc[k] = ToFixed(colour[k].dx, 16);

    int64_t e[3];
    for (int k = 0; k < 3; ++k) e[k] = edges[k].AtRowStart(rowBegin);
    for (int64_t py = rowBegin; py < rowEnd; ++py) {
        int64_t xl = clip.x0, xr = clip.x1;
        for (int k = 0; k < 3; ++k) ClipSpan(edges[k], e[k], xl, xr);
        for (int k = 0; k < 3; ++k) e[k] += edges[k].dx * kOne;
        if (xl >= xr) continue;
        const double cx = double(xl) + 0.5, cy = double(py) + 0.5;
        auto at = [&](const Plane& p) { return p.at + p.dx * cx + p.dy * cy; };
        Span s{target.pixels + py * target.pitch + xl, static_cast<int>(xr - xl), 0, 0, du, dv, {}, {}};
        if (textured) {
            s.u = ToFixed(at(u), kUvBits);
            s.v = ToFixed(at(w), kUvBits);
        }
        if (!uniform)
            for (int k = 0; k < 4; ++k) {
                s.c[k] = ToFixed(at(colour[k]), 16);
                s.dc[k] = dc[k];
            }
        fill(s, pic, v[0]->color);
    }
}

}  // namespace

void FillTriangles(const FillTarget& target, const SDL_Surface* picture, std::span<const SDL_Vertex> vertices,
                   std::span<const int> indices) {
    Picture pic;
    if (picture) pic = {static_cast<const uint8_t*>(picture->pixels), picture->pitch, picture->w, picture->h};
    for (size_t i = 0; i + 3 <= indices.size(); i += 3)
        FillTriangle(target, pic, &vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]]);
}

}  // namespace md
