// SPDX-License-Identifier: MIT
#include "physics_scene.h"

#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace md::testing {
namespace {

using CameraRay = PhysicsScene;

// The feeding game's buttons are boxes in the world that the camera's ray through a tap reaches.
TEST_F(CameraRay, ATapReachesTheBoxUnderItWithinTheMaximumDistance) {
    Screen::SetSize(1280, 720);
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    Camera& camera = cam.AddComponent<Camera>();
    SceneObject& button = SceneObject::Create("FoodButton");
    button.transform().SetPosition({2, 1, 0});
    button.AddComponent<BoxCollider3D>().SetSize({1, 1, 1});

    Vec3 onButton = camera.WorldToScreenPoint(Vec3{2.2f, 0.9f, 0});
    RaycastHit hit = Physics3D::Raycast(Camera::main()->ScreenPointToRay(onButton.xy()), 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), &button);
    EXPECT_NEAR(hit.point.x, 2.2f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.9f, 1e-3f);
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);  // the face towards the camera

    Vec3 beside = camera.WorldToScreenPoint(Vec3{3.0f, 0.9f, 0});
    EXPECT_FALSE(Physics3D::Raycast(camera.ScreenPointToRay(beside.xy()), 100));
    EXPECT_FALSE(Physics3D::Raycast(camera.ScreenPointToRay(onButton.xy()), 5));  // too short to reach it
    Screen::Reset();
}

}  // namespace
}  // namespace md::testing
