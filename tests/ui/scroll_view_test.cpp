// SPDX-License-Identifier: MIT
#include <cmath>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollView.h"

namespace md::test {
namespace {

// A 400 x 200 window on a 1200 x 200 strip whose left edge starts at the window's left edge:
// the strip's x may run from -1000 (right edges meet) to -200 (left edges meet).
class ScrollViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeCamera();
        auto& canvas = MakeCanvas();
        auto& view = MakeRect("Scroll", canvas, {0, 0}, {400, 200});
        content = &MakePicture("Content", view, {0, 0}, {1200, 200});
        // With anchor and pivot both on the left, the local x is the strip's left edge measured
        // from the window's centre: -200 at the start, and at -1000 the right edge is at 200.
        content->transform().SetAnchors({0, 0.5f}, {0, 0.5f});
        content->transform().SetPivot({0, 0.5f});
        scroll = &view.AddComponent<ScrollView>();
        scroll->content = Ref<SceneObject>(content);
        scroll->vertical = false;
    }
    float X() const { return content->transform().localPosition().x; }

    SceneObject* content = nullptr;
    ScrollView* scroll = nullptr;
};

TEST_F(ScrollViewTest, ReleasedItGlidesOnAndSlowsByTheDecelerationRate) {
    ASSERT_FLOAT_EQ(X(), -200);
    Drag({100, 0}, {-100, 0}, 4);  // 50 units a frame, to the left
    ASSERT_LT(scroll->velocity.x, -1000);
    EXPECT_FLOAT_EQ(scroll->velocity.y, 0);

    const float v0 = scroll->velocity.x, x0 = X();
    Frames();
    // One frame multiplies the speed by the rate to the power of the frame's time, so the ratio
    // does not depend on how fast the drag was.
    EXPECT_NEAR(scroll->velocity.x / v0, std::pow(scroll->decelerationRate, kDt), 1e-4);
    // The step uses the speed after slowing, so the view slows first and moves second.
    EXPECT_NEAR(X(), x0 + scroll->velocity.x * kDt, 1e-3);

    Frames(600);
    // Exactly 0: multiplying by a rate only makes a speed smaller, so the view has to end the
    // glide itself.
    EXPECT_EQ(scroll->velocity.x, 0) << "it comes to rest";
    EXPECT_GE(X(), -1000.01f);
    EXPECT_LE(X(), -200);
}

TEST_F(ScrollViewTest, PulledPastAnEndItStretchesThenSpringsBack) {
    Input::QueuePointer(Input::PointerAction::Down, At({0, 0}));
    Frames();
    // The moves are queued by hand because Drag also lets go, and the stretch must be measured
    // with the finger still down.
    for (float x : {50.0f, 100.0f, 150.0f, 200.0f}) {
        Input::QueuePointer(Input::PointerAction::Move, At({x, 0}));
        Frames();
    }
    // How far the content is past its end, while the finger has gone 200.
    const float stretched = X() - -200;
    EXPECT_GT(stretched, 20);
    EXPECT_LT(stretched, 150) << "past the end the content follows the finger less and less";
    Input::QueuePointer(Input::PointerAction::Up, At({200, 0}));
    Frames(60);
    EXPECT_NEAR(X(), -200, 0.5f);
    EXPECT_EQ(scroll->velocity.x, 0);
}

TEST_F(ScrollViewTest, ClampedItStopsAtTheEnd) {
    scroll->movementType = ScrollView::MovementType::Clamped;
    Drag({0, 0}, {200, 0}, 4);
    EXPECT_FLOAT_EQ(X(), -200);
    // The drag itself covers 300 of the 800 units; the glide has to bring the rest and stop at the
    // end.
    Drag({0, 0}, {-300, 0}, 3);
    Frames(300);
    EXPECT_NEAR(X(), -1000, 0.01f);
}

TEST_F(ScrollViewTest, ADisabledScrollViewIgnoresDrags) {
    scroll->SetEnabled(false);
    Drag({100, 0}, {-100, 0}, 4);
    EXPECT_FLOAT_EQ(X(), -200);
}

TEST_F(ScrollViewTest, VelocitySetByCodeMovesTheContent) {
    scroll->velocity = {-600, 0};
    Frames();
    EXPECT_LT(X(), -205);
    // Setting the speed to zero ends the glide at once, with nothing left over for the next frame.
    scroll->velocity = {0, 0};
    const float x = X();
    Frames();
    EXPECT_FLOAT_EQ(X(), x);
}

TEST_F(ScrollViewTest, ScrollsDuringAPause) {
    Time::SetTimeScale(0);
    Drag({100, 0}, {-100, 0}, 4);
    // Taken after the release, so any further movement is the glide's alone.
    const float x = X();
    Frames(5);
    EXPECT_LT(X(), x) << "the glide runs on real time";
}

}  // namespace
}  // namespace md::test
