// SPDX-License-Identifier: MIT
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteCodec.h"

namespace md {

// Draws a sprite as one textured quad. LocalCorners places the four corners in object space, Draw
// takes them to pixels and pairs them by index with the coordinates from SpriteUvs, and bounds
// uses the same corners for the world box. Both corner lists must therefore keep the same order.
void SpriteUvs(const SpriteFrame& s, Vec2 out[4]) {
    const float w = s.texture ? static_cast<float>(s.texture->width()) : 1.0f;
    const float h = s.texture ? static_cast<float>(s.texture->height()) : 1.0f;
    const Vec2 lo{s.textureRect.x / w, s.textureRect.y / h};
    const Vec2 hi{(s.textureRect.x + s.textureRect.width) / w, (s.textureRect.y + s.textureRect.height) / h};
    out[0] = lo, out[1] = {hi.x, lo.y}, out[2] = hi, out[3] = {lo.x, hi.y};
}

void SpriteRenderer::Describe(TypeInfo<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("material", &SpriteRenderer::material);
    DescribeSorting(t);
}

const MaterialRef& SpriteRenderer::sharedMaterial() const {
    static const MaterialRef defaultMaterial = std::make_shared<Material>(Material{"Sprites-Default"});
    return material ? material.get() : defaultMaterial;
}

Bounds SpriteRenderer::localBounds() const { return sprite ? sprite->frame().bounds() : Bounds{}; }

// Flips negate coordinates but leave each corner at its index, so the picture mirrors while the
// texture coordinates stay as they are. With x from -0.25 to 0.75, flipX gives 0.25 and -0.75:
// mirrored about the pivot, not the middle of the box.
void SpriteRenderer::LocalCorners(Vec3 out[4]) const {
    const Bounds b = localBounds();
    const Vec3 lo = b.min(), hi = b.max();
    const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    out[0] = {lo.x * sx, lo.y * sy, 0};
    out[1] = {hi.x * sx, lo.y * sy, 0};
    out[2] = {hi.x * sx, hi.y * sy, 0};
    out[3] = {lo.x * sx, hi.y * sy, 0};
}

Bounds SpriteRenderer::bounds() const {
    // Without a sprite the box has no size and sits at the object's position.
    if (!sprite) return {transform().position(), {}};
    Vec3 corners[4];
    LocalCorners(corners);
    const Mat4 m = transform().localToWorld();
    Vec3 lo = m.MultiplyPoint(corners[0]), hi = lo;
    // Under rotation any corner can be the outermost on an axis, so all four are measured.
    for (const Vec3& c : corners) {
        const Vec3 p = m.MultiplyPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void SpriteRenderer::Draw(WorldDraw& draw) {
    if (!sprite || !sprite->frame().texture) return;  // none, or a picture that could not be painted
    Vec3 local[4];
    LocalCorners(local);
    // The right-hand matrix applies first: object to world, then world to pixels.
    const Mat4 toPixels = draw.worldToPixels * transform().localToWorld();
    Vec2 pixels[4], uvs[4];
    for (int i = 0; i < 4; ++i) pixels[i] = toPixels.MultiplyPoint(local[i]).xy();
    // A picture that can be painted larger comes at about the size it shows.
    const float shown = std::max((pixels[1] - pixels[0]).Length(), (pixels[3] - pixels[0]).Length());
    // The longer of the bottom and left edges picks the frame, so 30 by 40 pixels asks for 40.
    // Texture and coordinates must both come from this frame, since another one may have a
    // different rectangle.
    const SpriteFrame& frame = sprite->FrameFor(shown);
    SpriteUvs(frame, uvs);
    draw.batch.AddQuad(frame.texture.get(), pixels, uvs, material ? color.get() * material->color : color.get());
}

void SpriteRenderer::DumpState(nlohmann::json& out) const {
    out["color"] = {color->r, color->g, color->b, color->a};
    out["sprite"] = sprite ? nlohmann::json(sprite->name()) : nlohmann::json(nullptr);
}

}  // namespace md
