// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "util/FPS_Counter.h"

namespace md {
namespace {

// Drives the counter through whole engine frames of a chosen length and reads the result from the
// Text on the same object. The counter gathers time over an interval of half a second, so each
// test picks its frame count to land just short of an interval or past it. Engine::Reset before
// and after keeps the scene and time scale of one test out of the next.
class FpsCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        auto& o = SceneObject::Create("Fps");
        label = &o.AddComponent<Text>();
        counter = &o.AddComponent<FPS_Counter>();
    }
    void TearDown() override { Engine::Reset(); }
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) Engine::RunFrame(dt);
    }
    Text* label = nullptr;
    FPS_Counter* counter = nullptr;
};

TEST_F(FpsCounterTest, ShowsTheMeanRateColouredBySmoothness) {
    struct Case {
        int fps;
        const char* text;
        Color colour;
    } cases[] = {
        {60, "60.00 FPS", FPS_Counter::kSmooth},
        {30, "30.00 FPS", FPS_Counter::kSmooth},
        {20, "20.00 FPS", FPS_Counter::kFair},
        {16, "16.00 FPS", FPS_Counter::kFair},
        {10, "10.00 FPS", FPS_Counter::kSlow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fps);
        // Starts each rate with a new counter and an empty label, so no frames of the previous
        // rate enter the mean.
        SetUp();
        Run(c.fps, 1.0f / static_cast<float>(c.fps));  // one second: two intervals of 0.5 s
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(label->color, c.colour);
    }
}

TEST_F(FpsCounterTest, WaitsForTheIntervalBeforeTheFirstUpdate) {
    Run(20, 1.0f / 60.0f);  // a third of a second
    EXPECT_EQ(label->text, "");
    // 35 frames in all make 0.58 s, past the 0.5 s interval.
    Run(15, 1.0f / 60.0f);
    EXPECT_EQ(label->text, "60.00 FPS");
}

TEST_F(FpsCounterTest, AtHalfTimeScaleItShowsTheRealRateEveryRealSecond) {
    Time::SetTimeScale(0.5f);
    // 50 frames are 0.83 real seconds but only 0.42 scaled ones. The 12 below bring it to 0.52
    // scaled, past the interval, and the rate shown is still the real 60.
    Run(50, 1.0f / 60.0f);  // under a real second: not yet
    EXPECT_EQ(label->text, "");
    Run(12, 1.0f / 60.0f);
    EXPECT_EQ(label->text, "60.00 FPS");
}

TEST_F(FpsCounterTest, StandsStillWhileTimeIsStopped) {
    Run(40, 1.0f / 60.0f);
    ASSERT_EQ(label->text, "60.00 FPS");
    Time::SetTimeScale(0);
    // Ten real seconds pass, yet at scale 0 none of it counts towards the interval.
    Run(100, 1.0f / 10.0f);
    EXPECT_EQ(label->text, "60.00 FPS");
    Time::SetTimeScale(1);
    // Two seconds, long enough that the last full interval holds only frames at 30 a second.
    Run(60, 1.0f / 30.0f);
    EXPECT_EQ(label->text, "30.00 FPS");
}

}  // namespace
}  // namespace md
