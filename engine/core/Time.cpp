// SPDX-License-Identifier: MIT
#include "engine/core/Time.h"

namespace md {

void Time::BeginFrame(float realSeconds) {
    // A frame stalled by a debugger or a slow disk must not make the game jump ahead.
    if (realSeconds > 0.1f) realSeconds = 0.1f;
    if (realSeconds < 0) realSeconds = 0;
    s_.frameCount++;
    s_.unscaledDeltaTime = realSeconds;
    s_.unscaledTime += realSeconds;
    s_.deltaTime = realSeconds * s_.timeScale;
    s_.time += s_.deltaTime;
}

bool Time::FixedStepDue() { return s_.fixedTime + kFixedDeltaTime <= s_.time + 1e-9; }

void Time::BeginFixedStep() {
    s_.fixedTime += kFixedDeltaTime;
    s_.savedDelta = s_.deltaTime;
    s_.deltaTime = kFixedDeltaTime;
    s_.inFixedStep = true;
}

void Time::EndFixedStep() {
    s_.deltaTime = s_.savedDelta;
    s_.inFixedStep = false;
}

void Time::Reset() { s_ = TimeState{}; }

}  // namespace md
