// A whole round of the real fruit slice scene with a child who slices every fruit as soon as it
// shows: the pieces fly every way, and whatever leaves the screen for good must not stay in play.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/Options.h"
#include "engine/render/Camera.h"
#include "games/fruitslice/slicer/SpriteCutter.h"
#include "menu/MenuManager.h"
#include "tests/app/GameSessionTest.h"

namespace md::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

using FruitSliceRound = GameSessionTest;

TEST_F(FruitSliceRound, EveryPieceThatLeavesTheScreenForGoodIsRemovedSoTheBodiesStayFew) {
    dir.Write("prefs.json", R"({"FruitSliceTut": 1})");
    OptionsError error;
    auto options = ParseOptions({"--headless", "--scene", "MiniGameFruitSlice", "--seed", "11", "--prefs", dir / "prefs.json"}, error);
    ASSERT_TRUE(options) << error.message;
    session = std::make_unique<GameSession>(MarketDaySetup());
    session->Begin(*options);
    for (int i = 0; i < 30; ++i) session->Frame(kFrame);
    MenuManager::OfCanvas().UnpauseGame();  // the tap on the prompt

    const Camera& camera = *Camera::main();
    const float halfWidth = camera.viewWidth() / 2, halfHeight = camera.viewHeight() / 2;
    size_t most = 0, sliced = 0;
    for (int frame = 0; frame < static_cast<int>(62 / kFrame); ++frame) {
        // Every fruit on the screen is sliced; bombs are left alone, so the round runs to its end.
        for (SceneObject* fruit : Find::AllWithTag("Fruits"))
            if (fruit->activeInHierarchy() && std::abs(fruit->transform().position().y) < halfHeight &&
                std::abs(fruit->transform().position().x) < halfWidth) {
                SpriteCutter::ShatterSprite(*fruit, 60, true, nullptr, 0);
                ++sliced;
            }
        session->Frame(kFrame);
        most = std::max(most, Find::ComponentsOfType<RigidBody2D>().size());
    }
    size_t farAway = 0;
    for (RigidBody2D* body : Find::ComponentsOfType<RigidBody2D>()) {
        const Vec3 p = body->transform().position();
        farAway += std::abs(p.x) > 3 * halfWidth || p.y < -3 * halfHeight;
    }
    EXPECT_GT(sliced, 40u) << "a busy round";
    EXPECT_EQ(farAway, 0u);
    // A sliced fruit's thirty pieces leave the screen within a second or two.
    EXPECT_LT(most, 150u);
}

}  // namespace
}  // namespace md::test
