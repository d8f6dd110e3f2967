// SPDX-License-Identifier: MIT
// The fruit slice scenery on its real scene: the hills keep a smooth rim at every window shape.

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/shell/GameTest.h"

namespace md::test {
namespace {

struct WindowShape {
    int width, height;
};

class FruitSliceScenery : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DefineSceneFromFile("MiniGameFruitSlice");
    }
};

// Screen pixels one painted pixel of the picture covers, along x and y.
Vec2 Stretch(const SpriteRenderer& r) {
    const Camera& camera = *Camera::main();
    const Bounds b = r.bounds();
    const Vec2 lo = camera.WorldToScreenPoint(b.min().xy()), hi = camera.WorldToScreenPoint(b.max().xy());
    const Rect painted = r.sprite->frame().textureRect;
    return {(hi.x - lo.x) / painted.width, (hi.y - lo.y) / painted.height};
}

TEST_F(FruitSliceScenery, HillsAreNeverShownFarBeyondTheirPaintedSize) {
    // A hill's rim is smoothed over a pixel or two of its picture; stretched further than this,
    // bilinear scaling turns it into visible steps.
    constexpr float kMaxStretch = 4;
    const WindowShape shapes[] = {{720, 1280}, {1280, 720}, {2560, 1080}, {3840, 2160}};
    for (const WindowShape shape : shapes) {
        Screen::SetSize(shape.width, shape.height);
        Open("MiniGameFruitSlice");
        for (const char* hill : {"Scenery/HillBack", "Scenery/HillFront", "Scenery/HillMiddle"}) {
            SCOPED_TRACE(std::string(hill) + " at " + std::to_string(shape.width) + "x" + std::to_string(shape.height));
            const Vec2 stretch = Stretch(Object(hill).Require<SpriteRenderer>());
            EXPECT_LE(std::max(stretch.x, stretch.y), kMaxStretch);
            // A round picture stretched far more one way than the other steps along its flat sides.
            EXPECT_LE(std::max(stretch.x, stretch.y) / std::min(stretch.x, stretch.y), 1.25f);
        }
    }
}

}  // namespace
}  // namespace md::test
