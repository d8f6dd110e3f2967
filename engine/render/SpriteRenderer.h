// SPDX-License-Identifier: MIT
#pragma once
// A picture in the world: the sprite's rectangle around the object's origin (at its pivot),
// tinted by `color`, mirrored about the pivot by flipX / flipY.

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"

namespace md {

class SpriteRenderer : public WorldDrawable {
public:
    Drawn<SpriteRef> sprite;
    Drawn<Color> color = Color::White();
    Drawn<bool> flipX = false;
    Drawn<bool> flipY = false;
    // Optional: its colour tints the sprite; the texture always comes from the sprite.
    Drawn<MaterialRef> material;

    static void Describe(TypeInfo<SpriteRenderer>& t);
    // The renderer's material, or the one every sprite without its own shares ("Sprites/Default").
    const MaterialRef& sharedMaterial() const;

    // The picture's box in the object's space, and its world-space axis-aligned box.
    Bounds localBounds() const;
    Bounds bounds() const;

    void Draw(WorldDraw& draw) override;
    // "color" (r, g, b, a in 0..1) and "sprite" (its name, or null).
    void DumpState(nlohmann::json& out) const override;

private:
    // Corners in the object's space, lower left first, counter-clockwise, flips applied.
    void LocalCorners(Vec3 out[4]) const;
};

// Texture coordinates of a sprite's rectangle, lower left first, counter-clockwise.
void SpriteUvs(const SpriteFrame& sprite, Vec2 out[4]);

}  // namespace md
