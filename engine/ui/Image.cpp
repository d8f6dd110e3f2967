// SPDX-License-Identifier: MIT
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteCodec.h"
#include "engine/ui/Canvas.h"

namespace md {
namespace {

// Canvas units per texture pixel of a sprite's borders: a picture made at 100 pixels per unit
// keeps its borders one unit per pixel.
constexpr float kReferencePixelsPerUnit = 100;

struct Area {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    Vec2 At(Vec2 fraction) const { return min + Vec2::Scale(max - min, fraction); }
};

Area UvArea(const SpriteFrame& sprite) {
    if (!sprite.texture || sprite.texture->width() <= 0 || sprite.texture->height() <= 0) return {{0, 0}, {1, 1}};
    const Vec2 tex{float(sprite.texture->width()), float(sprite.texture->height())};
    const Rect& r = sprite.textureRect;
    return {{r.x / tex.x, r.y / tex.y}, {(r.x + r.width) / tex.x, (r.y + r.height) / tex.y}};
}

// Shrinks the rectangle to the sprite's proportions, keeping the pivot's point in place.
Area PreserveAspect(Area rect, const SpriteFrame& sprite, Vec2 pivot) {
    const Vec2 size = rect.size();
    if (sprite.textureRect.height <= 0 || size.y <= 0) return rect;
    const float spriteRatio = sprite.textureRect.width / sprite.textureRect.height;
    if (spriteRatio > size.x / size.y) {
        const float h = size.x / spriteRatio;
        rect.min.y += (size.y - h) * pivot.y;
        rect.max.y = rect.min.y + h;
    } else {
        const float w = size.y * spriteRatio;
        rect.min.x += (size.x - w) * pivot.x;
        rect.max.x = rect.min.x + w;
    }
    return rect;
}

// Adds the part of a quad that lies inside `clip`, its texture coordinates cut to match.
void AddClippedQuad(UiMesh& out, Area quad, Area uv, Area clip, Color color) {
    const Vec2 lo{std::max(quad.min.x, clip.min.x), std::max(quad.min.y, clip.min.y)};
    const Vec2 hi{std::min(quad.max.x, clip.max.x), std::min(quad.max.y, clip.max.y)};
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    const Vec2 size = quad.size();
    auto fraction = [&](Vec2 p) { return Vec2{(p.x - quad.min.x) / size.x, (p.y - quad.min.y) / size.y}; };
    out.AddQuad(lo, hi, uv.At(fraction(lo)), uv.At(fraction(hi)), color);
}

// Nine pieces: the corners keep their size, the edges stretch one way, the middle both. Only
// what lies inside `clip` is added (a filled bar keeps its rounded start).
void AddSliced(UiMesh& out, Area rect, Area uv, const SpriteFrame& sprite, Color color, Area clip) {
    const float toUnits = kReferencePixelsPerUnit / sprite.pixelsPerUnit;
    float left = sprite.borderLeft * toUnits, right = sprite.borderRight * toUnits;
    float bottom = sprite.borderBottom * toUnits, top = sprite.borderTop * toUnits;
    // A rectangle smaller than its borders squeezes them in proportion.
    const Vec2 size = rect.size();
    if (left + right > size.x && left + right > 0) {
        const float k = size.x / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > size.y && bottom + top > 0) {
        const float k = size.y / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const Vec2 tex{float(sprite.texture->width()), float(sprite.texture->height())};
    const float xs[4] = {rect.min.x, rect.min.x + left, rect.max.x - right, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + bottom, rect.max.y - top, rect.max.y};
    const float us[4] = {uv.min.x, uv.min.x + sprite.borderLeft / tex.x, uv.max.x - sprite.borderRight / tex.x, uv.max.x};
    const float vs[4] = {uv.min.y, uv.min.y + sprite.borderBottom / tex.y, uv.max.y - sprite.borderTop / tex.y, uv.max.y};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (xs[x + 1] > xs[x] && ys[y + 1] > ys[y])
                AddClippedQuad(out, {{xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}}, {{us[x], vs[y]}, {us[x + 1], vs[y + 1]}}, clip,
                               color);
}

// The part of the rectangle a sideways or upwards fill shows, as fractions of it.
Area LinearFillFraction(Image::FillMethod method, Image::FillOrigin origin, float amount) {
    Area f{{0, 0}, {1, 1}};
    if (method == Image::FillMethod::Horizontal) {
        if (origin == Image::FillOrigin::Right) f.min.x = 1 - amount;
        else f.max.x = amount;
    } else {
        if (origin == Image::FillOrigin::Top) f.min.y = 1 - amount;
        else f.max.y = amount;
    }
    return f;
}

// Where a ray from the centre of the square [-1, 1]² at `degrees` leaves it.
Vec2 SquareEdge(float degrees) {
    const float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    const float k = 1.0f / std::max(std::fabs(c), std::fabs(s));
    return {c * k, s * k};
}

// A pie slice of the rectangle: from the origin side round by amount × 360 degrees, as a fan
// about the centre. Angles are taken in the rectangle's own proportions, so a quarter fill is
// always one quadrant.
void AddRadialFill(UiMesh& out, Area rect, Area uv, Image::FillOrigin origin, bool clockwise, float amount, Color color) {
    const float starts[4] = {-90, 0, 90, 180};  // Bottom, Right, Top, Left
    const float start = starts[static_cast<int>(origin)];
    const float sweep = 360 * amount;
    const float dir = clockwise ? -1.0f : 1.0f;

    std::vector<Vec2> rim{SquareEdge(start)};
    std::vector<std::pair<float, Vec2>> corners;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float along = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
        if (along > 0 && along < sweep) corners.push_back({along, SquareEdge(corner)});
    }
    std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [along, p] : corners) rim.push_back(p);
    rim.push_back(SquareEdge(start + dir * sweep));

    auto toFraction = [](Vec2 n) { return Vec2{(n.x + 1) * 0.5f, (n.y + 1) * 0.5f}; };
    auto add = [&](Vec2 n) {
        const Vec2 f = toFraction(n);
        out.vertices.push_back({rect.At(f), color, uv.At(f)});
    };
    const int centre = static_cast<int>(out.vertices.size());
    add({0, 0});
    for (Vec2 p : rim) add(p);
    for (int i = 0; i + 1 < static_cast<int>(rim.size()); ++i)
        for (int k : {centre, centre + 1 + i, centre + 2 + i}) out.indices.push_back(k);
}

}  // namespace

void Image::Describe(TypeInfo<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("imageType", &Image::imageType)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillAmount", &Image::fillAmount)
        .field("preserveAspect", &Image::preserveAspect)
        .field("raycastTarget", &Image::raycastTarget);
}

namespace {

// How many target pixels across the image's rectangle shows at its largest side.
float ShownPixels(const Transform& t, Vec2 min, Vec2 max, float pixelsPerUnit) {
    const Mat4 toCanvas = LocalToCanvas(t);
    const Vec2 origin = toCanvas.MultiplyPoint(Vec3(min)).xy();
    const float across = (toCanvas.MultiplyPoint(Vec3(Vec2{max.x, min.y})).xy() - origin).Length();
    const float up = (toCanvas.MultiplyPoint(Vec3(Vec2{min.x, max.y})).xy() - origin).Length();
    return std::max(across, up) * pixelsPerUnit;
}

}  // namespace

void Image::BuildMesh(UiMesh& out, float pixelsPerUnit) {
    out.Clear();
    const Transform& t = transform();
    const Vec2 min = t.rectMin();
    Area rect{min, min + t.rectSize()};
    // Without a sprite the image is a plain rectangle of its colour; a picture that can be
    // painted larger comes at about the size it shows.
    static const SpriteFrame kPlain;
    const SpriteFrame& picture = sprite ? sprite->FrameFor(ShownPixels(t, rect.min, rect.max, pixelsPerUnit)) : kPlain;
    if (sprite && !picture.texture) return;  // a picture that could not be painted shows nothing
    const Area uv = UvArea(picture);
    const Color c = drawColor();
    out.texture = picture.texture.get();
    const bool hasBorders = picture.sliced() && picture.texture;
    const float amount = Clamp01(fillAmount);

    if (imageType == Type::Sliced && hasBorders) {
        AddSliced(out, rect, uv, picture, c, rect);
        return;
    }
    if (imageType == Type::Filled && fillMethod != FillMethod::Radial360 && hasBorders) {
        const Area f = LinearFillFraction(fillMethod, fillOrigin, amount);
        AddSliced(out, rect, uv, picture, c, {rect.At(f.min), rect.At(f.max)});
        return;
    }
    if (preserveAspect && sprite) rect = PreserveAspect(rect, picture, t.rect().pivot);
    if (imageType != Type::Filled) {
        out.AddQuad(rect.min, rect.max, uv.min, uv.max, c);
    } else if (fillMethod == FillMethod::Radial360) {
        if (amount > 0) AddRadialFill(out, rect, uv, fillOrigin, fillClockwise, amount, c);
    } else {
        const Area f = LinearFillFraction(fillMethod, fillOrigin, amount);
        if (amount > 0) out.AddQuad(rect.At(f.min), rect.At(f.max), uv.At(f.min), uv.At(f.max), c);
    }
}

void Image::DumpState(nlohmann::json& out) const {
    Graphic::DumpState(out);
    out["fill"] = fillAmount.get();
    out["sprite"] = sprite ? nlohmann::json(sprite->name()) : nlohmann::json();
}

}  // namespace md
