// The drag-and-return motion the drag games share.

#include "games/everyday/DragAndReturn.h"
#include "tests/shell/GameTest.h"

namespace md::test {
namespace {

class DragAndReturnTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DefineScene("MiniGameTest", [] {
            MainCamera();
            SceneObject::Create("Picture");
        });
        Open("MiniGameTest");
    }
    static Transform& Picture() { return Object("Picture").transform(); }
};

TEST_F(DragAndReturnTest, FollowMovesTheShareOfTheWayThatSpeedTimesFrameTimeGives) {
    // The finger is 30 pixels below the middle of the screen; the offset given to FollowPointer
    // lifts the target to y 360, so only x has to change.
    Input::QueuePointer(Input::PointerAction::Move, {640, 330});
    Frames(1);
    Picture().SetPosition({-2, 0, 90});
    // Screen (640, 360) at the canvas depth is the world point (0, 0, 90); half of the way is 1 unit.
    DragAndReturn::FollowPointer(Picture(), {0, 30, 0}, 0.5f / Time::deltaTime());
    const Vec3 p = Picture().position();
    EXPECT_NEAR(p.x, -1, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_NEAR(p.z, 90, 1e-3);
}

TEST_F(DragAndReturnTest, ReturnRunsAtTwoThirdsOfTheSpeedAndSnapsToRestingDepth) {
    Picture().SetLocalPosition({30, 0, 10});
    // Dividing by the frame time cancels it inside the step: two thirds of 0.3 is 0.2, so x goes
    // from 30 to 24 whatever the frame length.
    const float speed = 0.3f / Time::deltaTime();  // a fifth of the way per frame on the way back
    EXPECT_FALSE(DragAndReturn::StepHome(Picture(), {0, 0, -4}, speed));
    EXPECT_NEAR(Picture().localPosition().x, 24, 1e-4);

    // Starts at 1 because the step above already counts; the limit turns a return that never
    // finishes into a failure instead of a hang.
    int frames = 1;
    while (!DragAndReturn::StepHome(Picture(), {0, 0, -4}, speed)) ASSERT_LT(++frames, 100);
    // Moving a share of the remaining way never lands exactly, so exact equality holds only
    // through the final snap, which also replaces the home depth of -4.
    EXPECT_EQ(Picture().localPosition(), Vec3(0, 0, DragAndReturn::kRestDepth));
}

TEST_F(DragAndReturnTest, NoSpeedNoMotion) {
    Picture().SetLocalPosition({30, 5, 10});
    EXPECT_FALSE(DragAndReturn::StepHome(Picture(), {}, 0));
    EXPECT_EQ(Picture().localPosition(), Vec3(30, 5, 10));
}

}  // namespace
}  // namespace md::test
