// SPDX-License-Identifier: MIT
#include "engine/physics/ColliderPointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_scene.h"

namespace md::testing {
namespace {

// Checks how pointer input turns into press and release calls on objects with 2D colliders. Tests
// queue screen-space events and run engine frames; the ColliderPointer under test, registered as
// an engine system, maps them to the world and calls the hit object's components. PressRecorder
// writes each call into this shared list, and Presses() hands the list over and empties it, so
// every check sees just what happened since the previous one.
std::vector<std::string> g_presses;

class PressRecorder : public Component {
public:
    void OnMouseDown() override { g_presses.push_back(gameObject().name() + " down"); }
    void OnMouseUp() override { g_presses.push_back(gameObject().name() + " up"); }
};

class ColliderPointerTest : public PhysicsScene {
protected:
    void SetUp() override {
        PhysicsScene::SetUp();
        // The list is a global that outlives the fixture, so entries left by an earlier test would
        // otherwise show up in this one.
        g_presses.clear();
        // 100 pixels to a world unit, the screen's centre at the world's origin.
        pointer_.screenToWorld = [](Vec2 s) { return Vec2{(s.x - 640) / 100, (s.y - 360) / 100}; };
        pointer_.pointerOverUI = [this] { return overUI_; };
        Engine::AddSystem(&pointer_);
    }
    void TearDown() override {
        // The engine was given the address of a fixture member, so it has to let go of it before
        // the fixture is destroyed.
        Engine::RemoveSystem(&pointer_);
        PhysicsScene::TearDown();
    }
    static SceneObject& Pressable(const std::string& name, Vec2 at) {
        SceneObject& o = Box(name, at);
        o.AddComponent<PressRecorder>();
        return o;
    }
    // Press and release fall in separate frames, so the target has to be remembered from one frame
    // to the next.
    static void Tap(Vec2 down, Vec2 up) {
        Input::QueuePointer(Input::PointerAction::Down, down);
        Engine::RunFrame(kFrame);
        Input::QueuePointer(Input::PointerAction::Up, up);
        Engine::RunFrame(kFrame);
    }
    static std::vector<std::string> Presses() {
        std::vector<std::string> out;
        out.swap(g_presses);
        return out;
    }

    ColliderPointer pointer_;
    bool overUI_ = false;
};

using Strings = std::vector<std::string>;

TEST_F(ColliderPointerTest, APressGoesToTheColliderUnderThePointerAndTheReleaseToTheSameObject) {
    Pressable("Wallet", {1, 1});
    Pressable("Drawer", {-3, 0});
    // (740 - 640) / 100 and (460 - 360) / 100 give world (1, 1), the middle of Wallet. The release
    // at world (-5.4, -2.6) is over neither box, yet Wallet still gets it.
    Tap({740, 460}, {100, 100});  // released far away
    EXPECT_EQ(Presses(), Strings({"Wallet down", "Wallet up"}));
    Tap({340, 360}, {340, 360});
    EXPECT_EQ(Presses(), Strings({"Drawer down", "Drawer up"}));
    // World (0, 3.4) is empty, so the release over Wallet must not produce a lone "up".
    Tap({640, 700}, {740, 460});  // pressed on nothing
    EXPECT_EQ(Presses(), Strings{});
}

TEST_F(ColliderPointerTest, ATapWithinOneFrameGivesBothCallsInOrder) {
    Pressable("Wallet", {0, 0});
    Input::QueuePointer(Input::PointerAction::Down, {640, 360});
    Input::QueuePointer(Input::PointerAction::Up, {640, 360});
    Engine::RunFrame(kFrame);
    EXPECT_EQ(Presses(), Strings({"Wallet down", "Wallet up"}));
}

TEST_F(ColliderPointerTest, OnlyTheTopmostObjectHearsIt) {
    SceneObject& back = Pressable("Back", {0, 0});
    // Both boxes cover the tapped point; the larger z puts this one behind the other.
    back.transform().SetPosition({0, 0, 5});
    Pressable("Front", {0, 0});
    Tap({640, 360}, {640, 360});
    EXPECT_EQ(Presses(), Strings({"Front down", "Front up"}));
}

TEST_F(ColliderPointerTest, NothingIsPressedThroughAPictureOrOnIgnoreRaycast) {
    SceneObject& wallet = Pressable("Wallet", {0, 0});
    overUI_ = true;
    Tap({640, 360}, {640, 360});
    EXPECT_EQ(Presses(), Strings{});
    // Cleared first, so that the layer alone accounts for the second silence.
    overUI_ = false;
    wallet.SetLayer(Layers::IgnoreRaycast);
    Tap({640, 360}, {640, 360});
    EXPECT_EQ(Presses(), Strings{});
}

TEST_F(ColliderPointerTest, DisabledComponentsAndDestroyedObjectsHearNothing) {
    SceneObject& item = Pressable("Item", {0, 0});
    item.GetComponent<PressRecorder>()->SetEnabled(false);
    Tap({640, 360}, {640, 360});
    EXPECT_EQ(Presses(), Strings{});
    item.GetComponent<PressRecorder>()->SetEnabled(true);
    Input::QueuePointer(Input::PointerAction::Down, {640, 360});
    Engine::RunFrame(kFrame);
    // The object goes away while its press is still held, so the later release finds no one to
    // call and just the "down" is recorded.
    Destroy(item);
    Engine::RunFrame(kFrame);
    Input::QueuePointer(Input::PointerAction::Up, {640, 360});
    Engine::RunFrame(kFrame);
    EXPECT_EQ(Presses(), Strings({"Item down"}));
}

}  // namespace
}  // namespace md::testing
