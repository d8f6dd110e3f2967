// SPDX-License-Identifier: MIT
// The shopping store under a finger: held, the shelves stay under it; let go, they glide on a
// little and stop, without flying past what the child was looking at.

#include "tests/everyday/shopping/ShoppingTest.h"

namespace md::test {
namespace {

class StoreScroll : public ShoppingTest {
protected:
    static float ContentX() { return Object(kContent).transform().localPosition().x; }
    static ScrollView& View() { return Object("Canvas/StoreScroll").Require<ScrollView>(); }
};

struct Swipe {
    float distance;  // screen pixels, to the left
    int frames;      // how long the finger takes
};

// The floor, clear of the cart, the list and the scroll buttons in the corner, and far enough
// right for the longest swipe.
constexpr float kFloorY = 60, kStartX = 960;

TEST_F(StoreScroll, HeldItFollowsTheFingerOneToOneAndLetGoItGlidesOnlyABit) {
    for (const Swipe s : {Swipe{100, 20}, Swipe{100, 4}, Swipe{550, 30}, Swipe{550, 6}}) {
        SCOPED_TRACE(::testing::Message() << s.distance << " px in " << s.frames << " frames");
        OpenShop();
        Seconds(1);
        const float start = ContentX();
        Input::QueuePointer(Input::PointerAction::Down, {kStartX, kFloorY});
        Frames(1);
        for (int f = 1; f <= s.frames; ++f) {
            Input::QueuePointer(Input::PointerAction::Move, {kStartX - s.distance * f / s.frames, kFloorY});
            Frames(1);
        }
        EXPECT_NEAR(ContentX(), start - s.distance, 1.5f) << "while held";

        const float released = ContentX();
        Input::QueuePointer(Input::PointerAction::Up, {kStartX - s.distance, kFloorY});
        Seconds(2);
        EXPECT_EQ(View().velocity.x, 0) << "at rest two seconds after the release";
        const float glide = released - ContentX();
        EXPECT_GE(glide, 0) << "it glides on the way the finger went";
        EXPECT_LT(glide, 160) << "a short glide, not a whole shelf";
    }
}

}  // namespace
}  // namespace md::test
