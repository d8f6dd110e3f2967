// SPDX-License-Identifier: MIT
// A picture that cannot show (off the screen, or outside the masks it is drawn in, as the cards
// further along a carousel are) is not drawn, so it is not painted before it comes into sight;
// one with any part in sight is.

#include <memory>
#include <string>

#include "UiFixture.h"
#include "engine/render/Frame.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Mask.h"

namespace md::test {
namespace {

struct Case {
    std::string what;
    bool masked;    // inside a 400 x 300 window at the centre that masks what it holds
    Vec2 at;        // of a 100 x 100 picture, canvas units from the centre (1280 x 720)
    bool painted;
};

class OutOfSight : public UiTest {
protected:
    void TearDown() override {
        FrameDrawer::SetRenderer(nullptr);
        UiTest::TearDown();
    }
};

TEST_F(OutOfSight, APictureIsPaintedOnlyOnceSomeOfItCanShow) {
    const Case cases[] = {
        {"inside the window", true, {0, 0}, true},
        {"across the window's edge", true, {240, 0}, true},
        {"beside the window, on the screen", true, {400, 0}, false},
        {"below the window", true, {0, -220}, false},
        {"on the screen", false, {400, 0}, true},
        {"across the screen's edge", false, {660, 0}, true},
        {"off the screen", false, {800, 0}, false},
        {"under the screen", false, {0, -420}, false},
    };
    const SpriteRef circle = SpriteLibrary::Find("circle");
    ASSERT_NE(circle, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        Screen::SetSize(1280, 720);
        MakeCamera();
        SceneObject& canvas = MakeCanvas();
        SceneObject* parent = &canvas;
        if (c.masked) {
            parent = &MakePicture("Window", canvas, {0, 0}, {400, 300});
            parent->AddComponent<Mask>();
        }
        int paints = 0;
        auto picture = std::make_shared<Sprite>("counted", [&paints, circle] {
            ++paints;
            return circle->frame();
        });
        MakePicture("Card", *parent, c.at, {100, 100}).GetComponent<Image>()->sprite = picture;
        auto renderer = Renderer::Offscreen(1280, 720);
        ASSERT_NE(renderer, nullptr);
        FrameDrawer::SetRenderer(renderer.get());
        Frames();
        FrameDrawer::DrawFrame();
        FrameDrawer::SetRenderer(nullptr);
        EXPECT_EQ(paints, c.painted ? 1 : 0);
    }
}

}  // namespace
}  // namespace md::test
