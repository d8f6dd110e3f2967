// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Trail.h"

namespace md::test {
namespace {

class EffectsTest : public RenderTest {
protected:
    // A burst of `count` particles going straight up at 2 units a second for a second of life.
    ParticleSystem& Burst(const char* name, int count, Transform* parent = nullptr) {
        auto& o = parent ? SceneObject::Create(name, *parent) : SceneObject::Create(name);
        o.SetActive(false);  // configured before it wakes
        auto& p = o.AddComponent<ParticleSystem>();
        p.playOnAwake = false;
        p.loop = false;
        p.duration = 0.1f;
        p.burstCount = count;
        p.rateOverTime = 0;
        p.startLifetime = 1;
        p.startSpeedMin = p.startSpeedMax = 2;
        p.spread = 0;
        o.SetActive(true);
        return p;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(1.0f / 60);
    }
};

TEST_F(EffectsTest, SimulateAdvancesABurstUntilItsParticlesDie) {
    ParticleSystem& p = Burst("Puff", 10);
    p.transform().SetPosition({1, -2, 0});
    EXPECT_FALSE(p.isPlaying());
    p.Simulate(0.5f);
    EXPECT_TRUE(p.isPlaying());
    ASSERT_EQ(p.particleCount(), 10);
    for (const auto& particle : p.particles()) {
        EXPECT_NEAR(particle.position.x, 1, 1e-4);
        EXPECT_NEAR(particle.position.y, -1, 1e-4);  // 0.5 s at 2 units a second, up
        EXPECT_NEAR(particle.age, 0.5f, 1e-5);
    }
    p.Simulate(0.6f, true, false);  // goes on: past the lifetime, and the cycle is over
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
    p.Simulate(0.2f);  // starts over
    EXPECT_EQ(p.particleCount(), 10);
}

TEST_F(EffectsTest, ALoopingSystemEmitsAtItsRateAndFallsWithGravity) {
    ParticleSystem& p = Burst("Drip", 0);
    p.loop = true;
    p.duration = 0.5f;
    p.rateOverTime = 20;
    p.startLifetime = 10;
    p.startSpeedMin = p.startSpeedMax = 0;
    p.gravityModifier = 1;
    p.Simulate(1.0f);
    EXPECT_NEAR(p.particleCount(), 20, 1);
    const auto& first = p.particles().front();
    EXPECT_NEAR(first.velocity.y, -ParticleSystem::kGravity * first.age, 1e-3);
    EXPECT_LT(first.position.y, -4.5f);
    EXPECT_TRUE(p.isPlaying());
    p.Stop();
    const int out = p.particleCount();
    p.Simulate(0.5f, true, false);
    EXPECT_EQ(p.particleCount(), out);  // stopped: no new ones, the old ones live on
    EXPECT_FALSE(p.isPlaying());
    p.Clear();
    EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(EffectsTest, ChildrenFollowOnlyWhenAsked) {
    ParticleSystem& parent = Burst("Splash", 3);
    ParticleSystem& child = Burst("Drops", 5, &parent.transform());
    parent.Simulate(0.1f, false);
    EXPECT_EQ(parent.particleCount(), 3);
    EXPECT_EQ(child.particleCount(), 0);
    parent.Simulate(0.1f, true);
    EXPECT_EQ(child.particleCount(), 5);
    parent.Stop();
    EXPECT_FALSE(child.isPlaying());
}

TEST_F(EffectsTest, FramesAdvanceParticlesWithScaledTimeAndPlayOnAwakeStartsThem) {
    auto& o = SceneObject::Create("Sparkles");
    auto& p = o.AddComponent<ParticleSystem>();  // plays on awake, loops, 10 a second
    EXPECT_TRUE(p.isPlaying());
    Frames(30);
    EXPECT_NEAR(p.particleCount(), 5, 1);
    Time::SetTimeScale(0);
    const int before = p.particleCount();
    Frames(30);
    EXPECT_EQ(p.particleCount(), before);
    p.Simulate(Time::unscaledDeltaTime(), true, false);  // a paused game can keep it moving
    EXPECT_GE(p.particleCount(), before);
    o.SetActive(false);
    EXPECT_EQ(p.particleCount(), 0);
    Time::SetTimeScale(1);
}

TEST_F(EffectsTest, ParticlesFadeOverTheirLife) {
    MakeCamera().backgroundColor = Color::Black();
    ParticleSystem& p = Burst("Glow", 1);
    p.startSpeedMin = p.startSpeedMax = 0;
    p.startSize = 2;
    p.Simulate(0.5f);
    Frame f = DrawWorldFrame();
    EXPECT_TRUE(Near(PixelAt(f.get(), 80, 45), {128, 128, 128, 255}, 4));  // half way to transparent
}

TEST_F(EffectsTest, ATrailDropsPointsAsItsObjectMovesAndForgetsOldOnes) {
    MakeCamera().backgroundColor = Color::Black();
    auto& o = SceneObject::Create("Finger");
    auto& trail = o.AddComponent<Trail>();
    trail.time = 0.5f;
    trail.startWidth = trail.endWidth = 1;
    trail.endColor = Color::White();
    for (int i = 0; i < 10; ++i) {
        o.transform().SetPosition({-4.0f + i * 0.5f, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(trail.positionCount(), 10);
    Frame f = DrawWorldFrame();
    EXPECT_EQ(PixelAt(f.get(), 80 - 18, 45), (Rgba{255, 255, 255, 255}));  // x = -2 on the ribbon
    EXPECT_EQ(PixelAt(f.get(), 80 - 18, 60), (Rgba{0, 0, 0, 255}));       // beside it

    Frames(10);  // standing still: no new points
    EXPECT_EQ(trail.positionCount(), 10);
    Frames(30);  // half a second later the ribbon is gone but the point where it stands
    EXPECT_EQ(trail.positionCount(), 1);
    trail.emitting = false;
    Frames(40);
    EXPECT_EQ(trail.positionCount(), 0);
    trail.emitting = true;
    Frames(1);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
}

}  // namespace
}  // namespace md::test
