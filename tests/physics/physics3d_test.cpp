// SPDX-License-Identifier: MIT
#include "engine/physics/Physics3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider3D.h"
#include "physics_scene.h"

namespace md::testing {
namespace {

using Physics3DTest = PhysicsScene;

// Casts rays at 3D boxes and checks which box is hit first, where, and at what distance. Button
// places a box, with faces 1 unit from its centre at the default size, and NameOf reduces a result
// to a name, so that hits and misses compare in the same way. The tests then vary the ray, the
// box's transform and the conditions that hide a box from rays.
SceneObject& Button(const std::string& name, Vec3 at, Vec3 size = {2, 2, 2}) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider3D>().SetSize(size);
    return o;
}

// A miss converts to false, and its collider is not touched.
std::string NameOf(const RaycastHit& hit) { return hit ? hit.collider->gameObject().name() : "none"; }

TEST_F(Physics3DTest, TheCameraRayHitsTheNearFaceOfABox) {
    Button("Fish", {0, 0, 10});
    RaycastHit hit = Physics3D::Raycast(Ray({0.5f, -0.5f, 0}, {0, 0, 1}), 500);
    ASSERT_TRUE(hit);
    EXPECT_EQ(NameOf(hit), "Fish");
    // The box is centred at z 10 and is 2 deep, so its near face is at z 9; the normal there
    // points back at the ray.
    EXPECT_NEAR(hit.distance, 9, 1e-5f);
    EXPECT_NEAR(hit.point.z, 9, 1e-5f);
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-6f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-6f);
}

TEST_F(Physics3DTest, HitsDependOnWhereTheRayGoes) {
    Button("Near", {0, 0, 10});
    Button("Far", {0, 0, 20});
    SceneObject& turned = Button("Turned", {10, 0, 10});
    turned.transform().SetRotation(Quat::AngleAxis(45, {0, 1, 0}));
    SceneObject& centred = Button("Centred", {-10, 0, 10});
    // The box now spans y 2 to 4 while its object stays at y 0, so a ray at y 3 hits and one at y
    // 0 misses.
    centred.GetComponent<BoxCollider3D>()->SetCenter({0, 3, 0});
    SceneObject& scaled = Button("Scaled", {0, 10, 10});
    // The half width grows from 1 to 3, which brings x 2.5 within the box.
    scaled.transform().SetLocalScale({3, 1, 1});
    // Near and Far stand on one line, with front faces at z 9 and 19. A ray that starts inside
    // Near at z 10 passes it by and meets Far after 9 units. Distance is measured along the ray,
    // not along z, hence the square root in the slanted case.
    const struct {
        const char* name;
        Ray ray;
        float maxDistance;
        const char* first;
        float distance;
    } cases[] = {
        {"straight on", Ray({0, 0, 0}, {0, 0, 1}), 500, "Near", 9},
        {"too short", Ray({0, 0, 0}, {0, 0, 1}), 8, "none", 0},
        {"from behind the near one", Ray({0, 0, 15}, {0, 0, 1}), 500, "Far", 4},
        {"starting inside", Ray({0, 0, 10}, {0, 0, 1}), 500, "Far", 9},
        {"pointing away", Ray({0, 0, 0}, {0, 0, -1}), 500, "none", 0},
        {"missing to the side", Ray({0, 1.5f, 0}, {0, 0, 1}), 500, "none", 0},
        // Turned 45 degrees about y: the corner faces the ray, sqrt 2 in front of the centre.
        {"turned box", Ray({10, 0, 0}, {0, 0, 1}), 500, "Turned", 10 - std::sqrt(2.0f)},
        {"centre moved up", Ray({-10, 3, 0}, {0, 0, 1}), 500, "Centred", 9},
        {"centre left behind", Ray({-10, 0, 0}, {0, 0, 1}), 500, "none", 0},
        {"scaled along x", Ray({2.5f, 10, 0}, {0, 0, 1}), 500, "Scaled", 9},
        {"slanted", Ray({0, 0, 0}, {0.05f, 0, 1}), 500, "Near", 9 * std::sqrt(1 + 0.05f * 0.05f)},
    };
    for (const auto& c : cases) {
        RaycastHit hit = Physics3D::Raycast(c.ray, c.maxDistance);
        EXPECT_EQ(NameOf(hit), c.first) << c.name;
        // For an expected miss the name check above is enough; the table's distance of 0 is a
        // filler.
        if (hit) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        }
    }
    // Near and Far are both on this line; the other three boxes are 10 units off to the side or
    // above.
    EXPECT_EQ(Physics3D::RaycastAll(Ray({0, 0, 0}, {0, 0, 1})).size(), 2u);
}

TEST_F(Physics3DTest, IgnoreRaycastDisabledAndInactiveBoxesAreNotHit) {
    SceneObject& paused = Button("Paused", {0, 0, 10});
    // Stands in the same line of sight, so whenever the front box is skipped the ray reports this
    // one instead of a plain miss.
    Button("Behind", {0, 0, 20});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(NameOf(Physics3D::Raycast(ray)), "Paused");
    paused.SetLayer(Layers::IgnoreRaycast);
    EXPECT_EQ(NameOf(Physics3D::Raycast(ray)), "Behind");
    // The default mask leaves this layer out; a mask naming all layers brings the box back.
    EXPECT_EQ(NameOf(Physics3D::Raycast(ray, 500, Layers::AllLayers)), "Paused");
    // Each condition is undone before the next is tried, so that every result has a single cause.
    paused.SetLayer(Layers::Default);
    paused.GetComponent<BoxCollider3D>()->SetEnabled(false);
    EXPECT_EQ(NameOf(Physics3D::Raycast(ray)), "Behind");
    paused.GetComponent<BoxCollider3D>()->SetEnabled(true);
    paused.SetActive(false);
    EXPECT_EQ(NameOf(Physics3D::Raycast(ray)), "Behind");
}

}  // namespace
}  // namespace md::testing
