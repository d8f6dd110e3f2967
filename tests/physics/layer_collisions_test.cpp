// SPDX-License-Identifier: MIT
#include "physics_scene.h"

#include "engine/physics/LayerCollisions2D.h"

namespace md::testing {
namespace {

class LayerCollisions : public PhysicsScene {
protected:
    // A box dropped onto a static floor: with its layer ignored against the floor's it falls through.
    static float RestingHeight(bool ignore);
};

float LayerCollisions::RestingHeight(bool ignore) {
    SceneObject& floor = Box("Floor", {0, 0}, {10, 1});
    floor.SetLayer(8);
    SceneObject& crate = Box("Crate", {0, 2});
    crate.SetLayer(8);
    Body(crate);
    SceneObject& settings = SceneObject::Create("Settings");
    settings.SetActive(false);  // the table applies when it wakes, with its pairs set
    auto& table = settings.AddComponent<LayerCollisions2D>();
    table.ignoredPairs = {{8, 8}};
    settings.SetActive(true);
    if (!ignore) {
        Destroy(table);
        Engine::RunFrame(kFrame);
    }
    RunSteps(100);
    float y = crate.transform().position().y;
    Engine::Reset();
    return y;
}

TEST_F(LayerCollisions, IgnoredLayersPassThroughAndTheTableEndsWithItsComponent) {
    EXPECT_LT(RestingHeight(true), -3.0f);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));  // the component went with its scene
    EXPECT_NEAR(RestingHeight(false), 1.0f, 0.05f);
}

TEST_F(LayerCollisions, TriggersStillMeetAcrossIgnoredLayers) {
    Physics2D::IgnoreLayerCollision(3, 4);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(4, 3));
    struct Counter : Component {
        int entered = 0;
        void OnTriggerEnter2D(Collider2D&) override { ++entered; }
    };
    SceneObject& zone = Box("Zone", {0, 0}, {4, 4}, true);
    zone.SetLayer(3);
    auto& counter = zone.AddComponent<Counter>();
    SceneObject& ball = Box("Ball", {0, 0.5f});
    ball.SetLayer(4);
    Body(ball, 0);
    RunSteps(2);
    EXPECT_EQ(counter.entered, 1);
    Physics2D::IgnoreLayerCollision(3, 4, false);
}

}  // namespace
}  // namespace md::testing
