// SPDX-License-Identifier: MIT
// Rounds of the real fruit slice scene: with a child who slices every fruit as soon as it shows,
// the pieces fly every way, and whatever leaves the screen for good must not stay in play; left
// alone at any window shape, every throw rises into sight from the bottom edge, turns back in
// sight and is removed only once it has fallen out of sight.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "app/App.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/Options.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "games/fruitslice/slicer/SpriteCutter.h"
#include "menu/MenuManager.h"
#include "tests/app/GameSessionTest.h"

namespace md::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class FruitSliceRound : public GameSessionTest {
protected:
    // A round with the tutorial seen, on a window of that size, begun as by the tap on the prompt.
    void StartRound(const std::string& size) {
        dir.Write("prefs.json", R"({"FruitSliceTut": 1})");
        OptionsError error;
        auto options = ParseOptions({"--headless", "--scene", "MiniGameFruitSlice", "--seed", "11", "--prefs", dir / "prefs.json",
                                     "--size", size},
                                    error);
        ASSERT_TRUE(options) << error.message;
        session = std::make_unique<GameSession>(MarketDaySetup());
        session->Begin(*options);
        for (int i = 0; i < 30; ++i) session->Frame(kFrame);
        MenuManager::OfCanvas().UnpauseGame();
    }
};

TEST_F(FruitSliceRound, EveryPieceThatLeavesTheScreenForGoodIsRemovedSoTheBodiesStayFew) {
    StartRound("1280x720");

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

// The screen's view in world units and a throw's flight through it, told by its picture's box.
struct View {
    float left, right, bottom, top;
};
struct Flight {
    float firstX = 0, firstTop = 0;     // its middle and its picture's top edge when it was thrown
    std::optional<float> enteringTop;   // ... in the first frame it showed
    float peakCentre = -1e9f;           // the highest point of its middle
    float peakTop = 0, peakLeft = 0, peakRight = 0;
    float lastTop = 0;  // where it was last seen
    int lastFrame = 0;
};

TEST_F(FruitSliceRound, EveryThrowRisesIntoSightFromTheBottomEdgeAndFallsOutOfSightAtAnyWindowShape) {
    double referenceShare = 0;
    for (const char* size : {"1280x720", "720x1280", "2560x1080", "800x600"}) {
        SCOPED_TRACE(size);
        StartRound(size);
        const Camera& camera = *Camera::main();
        const Vec2 c = camera.transform().position().xy();
        const View view{c.x - camera.viewWidth() / 2, c.x + camera.viewWidth() / 2, c.y - camera.viewHeight() / 2,
                        c.y + camera.viewHeight() / 2};
        std::map<int, Flight> flights;  // by object
        const int frames = static_cast<int>(20 / kFrame);
        for (int frame = 0; frame < frames; ++frame) {
            session->Frame(kFrame);
            for (const char* tag : {"Fruits", "Bomb"})
                for (SceneObject* thrown : Find::AllWithTag(tag)) {
                    if (!thrown->activeInHierarchy()) continue;  // a template
                    const Bounds box = thrown->Require<SpriteRenderer>().bounds();
                    const auto [at, isNew] = flights.try_emplace(thrown->instanceId());
                    Flight& f = at->second;
                    if (isNew) f.firstX = box.center.x, f.firstTop = box.max().y;
                    if (!f.enteringTop && box.max().y > view.bottom) f.enteringTop = box.max().y;
                    if (box.center.y > f.peakCentre)
                        f = {f.firstX, f.firstTop, f.enteringTop, box.center.y, box.max().y, box.min().x, box.max().x};
                    f.lastTop = box.max().y, f.lastFrame = frame;
                }
        }
        ASSERT_GT(flights.size(), 15u) << "about one throw a second";
        double share = 0;
        float leftmost = view.right, rightmost = view.left;
        for (const auto& [id, f] : flights) {
            SCOPED_TRACE("throw " + std::to_string(id));
            // The picture's box holds a clear margin round the fruit, which may touch the edge.
            EXPECT_LE(f.firstTop, view.bottom + 0.05f) << "hidden below the bottom edge when thrown";
            ASSERT_TRUE(f.enteringTop) << "it never showed";
            EXPECT_LT(*f.enteringTop, view.bottom + 0.5f) << "first seen at the bottom edge";
            EXPECT_LE(f.peakTop, view.top) << "turned back in sight";
            EXPECT_GE(f.peakLeft, view.left);
            EXPECT_LE(f.peakRight, view.right);
            if (f.lastFrame < frames - 1) {
                EXPECT_LT(f.lastTop, view.bottom) << "removed only once it had fallen out of sight";
            }
            share += (f.peakCentre - view.bottom) / (view.top - view.bottom);
            leftmost = std::min(leftmost, f.firstX), rightmost = std::max(rightmost, f.firstX);
        }
        EXPECT_GT(rightmost - leftmost, (view.right - view.left) / 2) << "thrown from across the view's width";
        share /= static_cast<double>(flights.size());
        if (referenceShare == 0) referenceShare = share;
        EXPECT_NEAR(share, referenceShare, 0.03) << "throws reach the same share of the view's height";
        EndSession();
    }
}

}  // namespace
}  // namespace md::test
