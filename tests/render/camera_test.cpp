// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace md::test {
namespace {

using CameraTest = RenderTest;

// The tolerance is absolute and applies to each component on its own. EXPECT rather than ASSERT
// lets one call report every component that is off and lets the caller go on; failures point into
// this helper, so loops need a SCOPED_TRACE to tell their cases apart.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct ViewCase {
    const char* name;
    Vec3 cameraPosition;
    float cameraZDegrees;
    float orthographicSize;
    float aspect;  // 0: the screen's
    int screenWidth, screenHeight;
};

const ViewCase kViews[] = {
    {"default", {0, 0, -10}, 0, 5, 0, 1280, 720},
    {"moved", {3.5f, -2, -20}, 0, 5, 0, 1280, 720},
    {"bigger view", {0, 0, -10}, 0, 8, 0, 1024, 768},
    {"set aspect", {1, 1, -10}, 0, 5, 2.0f, 600, 800},
    {"turned", {0, 2, -10}, 90, 5, 0, 1280, 720},
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    for (const ViewCase& v : kViews) {
        SCOPED_TRACE(v.name);
        // Each pass starts from a reset engine, before the screen size and the camera it needs are
        // set up.
        Engine::Reset();
        Screen::SetSize(v.screenWidth, v.screenHeight);
        Camera& cam = MakeCamera(v.cameraPosition);
        cam.transform().SetLocalEulerZ(v.cameraZDegrees);
        cam.orthographicSize = v.orthographicSize;
        // For "set aspect" the view is 10 units tall and 10 * 2 = 20 wide on a 600 x 800 screen:
        // 30 pixels a unit across but 80 up, so the two axes need separate scales.
        cam.SetAspect(v.aspect);
        // z is the distance in front of the camera. Some points lie off the smaller screens, such
        // as x = 1279 on one 600 wide, so the conversions must carry on past the edges instead of
        // clamping.
        for (Vec3 screen : {Vec3{0, 0, 10}, Vec3{640, 360, 100}, Vec3{17, 700, 0.5f}, Vec3{1279, 3, 250}}) {
            // Looser than the default because rounding in world units is multiplied by the pixels
            // per unit, 72 for a 720 pixel screen and a size of 5.
            ExpectNear(cam.WorldToScreenPoint(cam.ScreenToWorldPoint(screen)), screen, 2e-3f);
        }
        const Vec3 world{1.25f, -3, 4};
        ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(world)), world);
    }
}

TEST_F(CameraTest, TheViewIsTenUnitsTallAndScreenPixelsStartAtTheLowerLeft) {
    Screen::SetSize(1280, 720);
    Camera& cam = MakeCamera({2, 1, -10});
    const float halfWidth = 5.0f * 1280 / 720;
    // Depth 10 from a camera at z = -10 lands on z = 0.
    ExpectNear(cam.ScreenToWorldPoint({0, 0, 10}), {2 - halfWidth, 1 - 5, 0});
    ExpectNear(cam.ScreenToWorldPoint({1280, 720, 10}), {2 + halfWidth, 1 + 5, 0});
    ExpectNear(cam.ScreenToWorldPoint({640, 360, 3}), {2, 1, -7});
    // Thrown from y = -6, an object starts below the screen.
    EXPECT_LT(cam.WorldToScreenPoint(Vec3{2, -6, 0}).y, 0);
}

TEST_F(CameraTest, AScreenPointAtDepthHundredLiesOnTheCanvas) {
    // The canvas stands 100 units in front of the camera, its 1280 x 720 reference units filling
    // the view: one reference unit is 10 / 720 world units.
    Screen::SetSize(1280, 720);
    Camera& cam = MakeCamera({3, -2, -10});
    const float unit = 10.0f / 720;
    const Vec2 canvasPoint{-300, 150};  // reference units from the canvas centre
    // Depth 100 from z = -10 gives z = 90. With 72 pixels a unit, x is 3 - 300 / 72, about -1.17,
    // and y is -2 + 150 / 72, about 0.08.
    const Vec3 onCanvas{3 + canvasPoint.x * unit, -2 + canvasPoint.y * unit, 90};
    ExpectNear(cam.ScreenToWorldPoint({640 + canvasPoint.x, 360 + canvasPoint.y, 100}), onCanvas);
    ExpectNear(cam.WorldToScreenPoint(onCanvas), {640 + canvasPoint.x, 360 + canvasPoint.y, 100}, 1e-2f);
}

TEST_F(CameraTest, AspectFollowsTheScreenUntilSet) {
    Screen::SetSize(1280, 720);
    Camera& cam = MakeCamera();
    EXPECT_FLOAT_EQ(cam.aspect(), 1280.0f / 720);
    Screen::SetSize(720, 1440);
    EXPECT_FLOAT_EQ(cam.aspect(), 0.5f);
    // The aspect is 0.5 here, so this sets 2; the square screen that follows would give 1 if the
    // set value did not hold.
    cam.SetAspect(1.0f / cam.aspect());
    Screen::SetSize(1000, 1000);
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    // Twice the orthographic size of 5, times the aspect of 2.
    EXPECT_FLOAT_EQ(cam.viewWidth(), 20.0f);
    cam.ResetAspect();
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
}

TEST_F(CameraTest, RaysLeaveTheNearPlaneAlongTheView) {
    Screen::SetSize(1280, 720);
    Camera& cam = MakeCamera({0, 0, -10});
    const Ray ray = cam.ScreenPointToRay(Vec2{640, 360});
    ExpectNear(ray.origin, {0, 0, -10 + cam.nearClipPlane});
    ExpectNear(ray.direction, {0, 0, 1});
    // Rays of an orthographic view run parallel: from the lower right corner, five units along
    // changes z alone.
    ExpectNear(cam.ScreenPointToRay(Vec2{1280, 0}).GetPoint(5), {5.0f * 1280 / 720, -5, -5 + cam.nearClipPlane});
}

TEST_F(CameraTest, MainIsTheEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // This untagged camera stays for the whole test, so each later nullptr also shows that main
    // does not fall back to it.
    SceneObject::Create("Side").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& cam = MakeCamera();
    EXPECT_EQ(Camera::main(), &cam);
    cam.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    cam.SetEnabled(true);
    cam.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    cam.gameObject().SetActive(true);
    // The lookup below must miss the camera at once, with no frame run in between.
    Destroy(cam.gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, TheScreenRecordsRequestsAndTellsThePlatform) {
    std::vector<ScreenOrientation> heard;
    int timeout = 0;
    // The callbacks capture locals by reference, so they may run only while this test's body does.
    Screen::SetListener({[&](ScreenOrientation o) { heard.push_back(o); }, [&](int t) { timeout = t; }});
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(heard, std::vector<ScreenOrientation>{ScreenOrientation::Portrait});
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    EXPECT_EQ(timeout, SleepTimeout::NeverSleep);
    // Zero and negative sizes both become 1, which keeps width / height defined.
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    Screen::Reset();
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
}

}  // namespace
}  // namespace md::test
