// SPDX-License-Identifier: MIT
// The drag-and-return motion the drag games share, and how a drop looks: a refused picture
// shakes before it flies home, an accepted one bursts.

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "games/everyday/drag/DragAndReturn.h"
#include "games/everyday/drag/DropFeedback.h"
#include "tests/shell/GameTest.h"

namespace md::test {
namespace {

// Drives the motion and feedback helpers directly on a bare scene object, without a real game
// around them. Each test starts from a freshly opened scene, sets a position, then either calls
// the per-step functions itself or lets frames run. Shake and drag act on the same object, so
// several tests check which one has control of it. Speeds are divided by the frame time, which
// makes the expected positions independent of the frame length.
class DragAndReturnTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DefineScene("MiniGameTest", [] {
            EnsurePersistentObjects();
            MainCamera();
            SceneObject::Create("Picture");
        });
        Open("MiniGameTest");
    }
    static Transform& Picture() { return Object("Picture").transform(); }
};

TEST_F(DragAndReturnTest, FollowMovesTheShareOfTheWayThatSpeedTimesFrameTimeGives) {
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
    const float speed = 0.3f / Time::deltaTime();  // a fifth of the way per frame on the way back
    // Two thirds of 0.3 is 0.2, so one step takes x from 30 to 24. The item is not home yet, hence
    // false.
    EXPECT_FALSE(DragAndReturn::StepHome(Picture(), {0, 0, -4}, speed));
    EXPECT_NEAR(Picture().localPosition().x, 24, 1e-4);

    // Starts at 1 because one step was already made above. Each step covers only a share of what
    // remains, so without the final snap the exact comparison below would not hold.
    int frames = 1;
    while (!DragAndReturn::StepHome(Picture(), {0, 0, -4}, speed)) ASSERT_LT(++frames, 100);
    EXPECT_EQ(Picture().localPosition(), Vec3(0, 0, DragAndReturn::kRestDepth));
}

TEST_F(DragAndReturnTest, NoSpeedNoMotion) {
    Picture().SetLocalPosition({30, 5, 10});
    EXPECT_FALSE(DragAndReturn::StepHome(Picture(), {}, 0));
    EXPECT_EQ(Picture().localPosition(), Vec3(30, 5, 10));
}

TEST_F(DragAndReturnTest, ARefusedPictureShakesWhereItWasLetGoBeforeItFliesHome) {
    SceneObject& picture = Object("Picture");
    Picture().SetLocalPosition({30, 5, 10});
    audio->ClearPlayed();
    // Separate counters show which of the two callbacks ran.
    int firstDone = 0, secondDone = 0;
    DropShake::Start(picture, [&] { ++firstDone; });
    EXPECT_TRUE(Played("FailSound"));

    const float speed = 0.3f / Time::deltaTime();
    float widest = 0;
    int frames = 0;
    while (DropShake::IsShaking(picture)) {
        // Called on every pass, as a game would, and must neither report arrival nor disturb the
        // shake: y stays at 5 below.
        ASSERT_FALSE(DragAndReturn::StepHome(Picture(), {0, 0, -4}, speed)) << "the way home waits for the shake";
        Frames(1);
        const Vec3 p = Picture().localPosition();
        widest = std::max(widest, std::abs(p.x - 30));
        EXPECT_LE(std::abs(p.x - 30), DropShake::kWidth + 1e-3f);
        EXPECT_EQ(p.y, 5);
        // A second refusal in the middle starts over around the same point.
        if (++frames == 5) DropShake::Start(picture, [&] { ++secondDone; });
        ASSERT_LT(frames, 100);
    }
    EXPECT_GT(widest, DropShake::kWidth / 2) << "a shake a child can see";
    EXPECT_GT(frames, static_cast<int>(DropShake::kSeconds * 60)) << "the second refusal started the shake over";
    // Exact equality: a restart centred on the displaced picture would leave it off 30.
    EXPECT_EQ(Picture().localPosition(), Vec3(30, 5, 10));
    // The second start replaces the first callback, so the picture is sent home once.
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_FALSE(DragAndReturn::StepHome(Picture(), {0, 0, -4}, speed));
    EXPECT_NEAR(Picture().localPosition().x, 24, 1e-4);
}

TEST_F(DragAndReturnTest, APictureTakenAgainInItsShakeFollowsTheFingerAndStaysThere) {
    SceneObject& picture = Object("Picture");
    bool sentHome = false;
    DropShake::Start(picture, [&] { sentHome = true; });
    Frames(3);
    DragAndReturn::FollowPointer(Picture(), {}, 1);
    // Checked with no frame in between: following the pointer ends the shake at once.
    EXPECT_FALSE(DropShake::IsShaking(picture));
    // Waits well past the shake's normal end, so a callback that was still pending would have
    // fired.
    Seconds(DropShake::kSeconds * 2);
    EXPECT_FALSE(sentHome) << "the finger holds it: nothing sends it home";
}

TEST_F(DragAndReturnTest, AnAcceptedDropBurstsOverThePictureAndClearsAway) {
    SceneObject& layer = SceneObject::Create("Layer");
    SceneObject& picture = SceneObject::Create("Placed", layer.transform());
    picture.transform().SetLocalPosition({40, -20, 0});
    DropBurst::At(picture);
    // The burst is the layer's last child, a sibling of the picture, so their local positions
    // compare directly.
    Transform& burst = layer.transform().GetChild(layer.transform().childCount() - 1);
    EXPECT_EQ(burst.gameObject().name(), "DropBurst");
    EXPECT_NEAR(burst.localPosition().x, 40, 1e-3);
    EXPECT_NEAR(burst.localPosition().y, -20, 1e-3);
    ASSERT_EQ(burst.childCount(), DropBurst::kSparkles);
    for (int i = 0; i < burst.childCount(); ++i) {
        const Image& sparkle = burst.GetChild(i).gameObject().Require<Image>();
        EXPECT_FALSE(sparkle.raycastTarget) << "a sparkle never takes the finger of the next drag";
        EXPECT_NE(sparkle.sprite, nullptr);
    }

    Seconds(DropBurst::kSeconds / 2);
    const Vec3 out = burst.GetChild(0).localPosition();
    EXPECT_GT(std::hypot(out.x, out.y), DropBurst::kReach / 2);
    // One and a half lifetimes have now passed in total, so the burst reference must not be used
    // after this.
    Seconds(DropBurst::kSeconds);
    EXPECT_EQ(layer.transform().childCount(), 1) << "only the placed picture is left";
}

}  // namespace
}  // namespace md::test
