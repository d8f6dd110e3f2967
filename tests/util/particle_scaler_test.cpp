// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Trail.h"
#include "util/ParticleScaler.h"

namespace md {
namespace {

// Checks that the scaler compares particleScale with the value it remembered on an earlier frame
// and resizes by the ratio of the two. The first frame only remembers, so a test runs one frame to
// set the baseline, changes the scale, then runs another to see the effect.
class ParticleScalerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(ParticleScalerTest, RemembersTheStartScaleAndChangesNothingWhileItStays) {
    auto& o = SceneObject::Create("Sparkles");
    o.transform().SetLocalScale({2, 2, 2});
    auto& s = o.AddComponent<ParticleScaler>();
    s.particleScale = 1.5f;
    for (int i = 0; i < 3; ++i) Engine::RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(s.previousScale(), 1.5f);
    EXPECT_EQ(o.transform().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(ParticleScalerTest, AChangedScaleResizesTheEffectsBelowByTheRatio) {
    auto& o = SceneObject::Create("Sparkles");
    auto& s = o.AddComponent<ParticleScaler>();
    s.particleScale = 2;
    // The particle system sits on a child and the trail on the scaler's own object, so both places
    // are covered.
    auto& child = SceneObject::Create("Burst", o.transform());
    auto& p = child.AddComponent<ParticleSystem>();
    p.startSize = 0.3f;
    p.endSize = 0.1f;
    p.startSpeedMin = 1;
    p.startSpeedMax = 3;
    auto& t = o.AddComponent<Trail>();
    t.startWidth = 0.4f;
    t.endWidth = 0.2f;
    // Takes 2 as the baseline. The change to 3 then gives a ratio of 1.5, so a start size of 0.3
    // becomes 0.45 and a top speed of 3 becomes 4.5.
    Engine::RunFrame(1.0f / 60);
    s.particleScale = 3;  // half as big again
    Engine::RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(p.startSize, 0.45f);
    EXPECT_FLOAT_EQ(*p.endSize, 0.15f);
    EXPECT_FLOAT_EQ(p.startSpeedMin, 1.5f);
    EXPECT_FLOAT_EQ(p.startSpeedMax, 4.5f);
    EXPECT_FLOAT_EQ(t.startWidth, 0.6f);
    EXPECT_FLOAT_EQ(t.endWidth, 0.3f);
}

TEST_F(ParticleScalerTest, AChangedScaleResizesTheObjectByTheRatioWhenAsked) {
    struct Case {
        bool scaleObject;
        Vec3 want;
    } cases[] = {{true, {3, 3, 3}}, {false, {1, 1, 1}}};
    for (const auto& c : cases) {
        // A new scene for each case, so the second does not find the object made by the first.
        SetUp();
        auto& o = SceneObject::Create("Sparkles");
        auto& s = o.AddComponent<ParticleScaler>();
        s.alsoScaleGameObject = c.scaleObject;
        Engine::RunFrame(1.0f / 60);
        s.particleScale = 3;
        Engine::RunFrame(1.0f / 60);
        EXPECT_EQ(o.transform().localScale(), c.want);
        EXPECT_FLOAT_EQ(s.previousScale(), 3);
        s.particleScale = 0;  // unusable: waits for a real value
        Engine::RunFrame(1.0f / 60);
        // Taken as a ratio, 0 over 3 would shrink the object to nothing; the size must stay as the
        // last usable scale left it.
        EXPECT_EQ(o.transform().localScale(), c.want);
    }
}

}  // namespace
}  // namespace md
