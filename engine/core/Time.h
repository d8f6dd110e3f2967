// SPDX-License-Identifier: MIT
#pragma once
// The game clock. Scaled time stops while the time scale is 0; unscaled (real) time never does.
// Headless runs advance it by a fixed frame time, so a run repeats exactly.

#include <cstdint>

namespace md {

struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    double time = 0, unscaledTime = 0, fixedTime = 0, levelLoadTime = 0;
    float savedDelta = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    static float deltaTime() { return s_.deltaTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static double time() { return s_.time; }
    static double unscaledTime() { return s_.unscaledTime; }
    static double fixedTime() { return s_.fixedTime; }
    static double timeSinceLevelLoad() { return s_.time - s_.levelLoadTime; }
    static float timeScale() { return s_.timeScale; }
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return s_.frameCount; }
    static bool inFixedStep() { return s_.inFixedStep; }

    // Engine side: start a frame that lasted realSeconds.
    static void BeginFrame(float realSeconds);
    // Engine side: the next fixed step is due (the scaled clock is ahead of the physics clock).
    static bool FixedStepDue();
    static void BeginFixedStep();
    static void EndFixedStep();
    static void MarkLevelLoaded() { s_.levelLoadTime = s_.time; }
    static void Reset();

private:
    static inline TimeState s_{};
};

}  // namespace md
