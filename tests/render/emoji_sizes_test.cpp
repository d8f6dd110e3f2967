// SPDX-License-Identifier: MIT
// An emoji drawn larger than its cell is painted again at about the size it shows, so a big
// picture (the penguin) stays sharp: the same place in the world, more texels, a crisp outline.

#include <gtest/gtest.h>

#include "engine/render/EmojiFont.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/render/SpritePixels.h"

namespace md::test {
namespace {

SpriteRef Penguin() {
    RegisterEmoji("penguin", 0x1F427);
    SpriteRef sprite = SpriteLibrary::Find("penguin");
    EXPECT_NE(sprite, nullptr);
    return sprite;
}

// Texels on the picture's soft outline: neither clear nor opaque.
int SoftTexels(const SpriteFrame& frame) {
    int soft = 0;
    for (int y = 0; y < int(frame.textureRect.height); ++y)
        for (int x = 0; x < int(frame.textureRect.width); ++x) {
            const int a = SpritePixel(frame, x, y).a;
            soft += a > 25 && a < 230;
        }
    return soft;
}

TEST(EmojiSizes, APictureShownLargerComesFromTheNearestLargerSizeWithTheSameBounds) {
    const SpriteRef penguin = Penguin();
    ASSERT_NE(penguin, nullptr);
    const SpriteFrame& base = penguin->frame();
    ASSERT_NE(base.texture, nullptr);
    struct Case {
        float shown;
        float texels;
    } cases[] = {{60, 128}, {128, 128}, {129, 192}, {200, 256}, {300, 384}, {512, 512}, {700, 768}, {900, 1024}, {4000, 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const SpriteFrame& frame = penguin->FrameFor(c.shown);
        ASSERT_NE(frame.texture, nullptr);
        EXPECT_EQ(frame.textureRect.width, c.texels);
        EXPECT_EQ(frame.textureRect.height, c.texels);
        EXPECT_FLOAT_EQ(frame.bounds().size().x, base.bounds().size().x) << "the same size in the world";
        EXPECT_FLOAT_EQ(frame.bounds().center.x, base.bounds().center.x);
        EXPECT_EQ(&penguin->FrameFor(c.shown), &frame) << "painted once";
    }
}

TEST(EmojiSizes, ALargerSizeKeepsTheOutlineCrispAndThePictureAsItIs) {
    const SpriteRef penguin = Penguin();
    ASSERT_NE(penguin, nullptr);
    const SpriteFrame& base = penguin->frame();
    const SpriteFrame& large = penguin->FrameFor(512);
    ASSERT_NE(large.texture, nullptr);
    constexpr int kScale = 4;
    // A magnified cell would widen the soft outline with the scale (about kScale² as many soft
    // texels); painted at its size the outline stays about a texel wide, only longer.
    EXPECT_LT(SoftTexels(large), 2 * kScale * SoftTexels(base));
    // The same picture: each texel of the cell agrees with the middle of its block in the large one.
    int differing = 0, opaque = 0;
    for (int y = 2; y < 126; y += 3)
        for (int x = 2; x < 126; x += 3) {
            const Rgba a = SpritePixel(base, x, y), b = SpritePixel(large, x * kScale + kScale / 2, y * kScale + kScale / 2);
            if (a.a < 250 || b.a < 250) continue;
            ++opaque;
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
        }
    EXPECT_GT(opaque, 300);
    EXPECT_LT(differing, opaque / 10);
}

}  // namespace
}  // namespace md::test
