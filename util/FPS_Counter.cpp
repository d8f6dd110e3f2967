// SPDX-License-Identifier: MIT
#include "util/FPS_Counter.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace md {

// Averages per-frame rates over a countdown and writes the result to the Text on the same object.
// Start must run before Update, since it fetches the label and arms the countdown; each refresh
// then clears the sums and rearms it.
void FPS_Counter::Describe(TypeInfo<FPS_Counter>& t) { t.field("updateInterval", &FPS_Counter::updateInterval); }

void FPS_Counter::Start() {
    timeleft = updateInterval;
    FPS_Text = Ref<Text>(&gameObject().Require<Text>());
}

void FPS_Counter::Update() {
    const float dt = Time::deltaTime();
    // While time stands still there is no rate to measure: the counter waits with it.
    if (dt <= 0) return;
    timeleft -= dt;
    // Averaging rates is not frames over time: at scale 1, frames of 0.01 and 0.03 s give about
    // 66.7, not 50.
    accum += Time::timeScale() / dt;
    ++frames;
    if (timeleft > 0) return;
    const float rate = accum / static_cast<float>(frames);
    FPS_Text->text = Format(rate);
    FPS_Text->color = ColorFor(rate);
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
}

std::string FPS_Counter::Format(float rate) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f FPS", static_cast<double>(rate));
    return buf;
}

Color FPS_Counter::ColorFor(float rate) {
    if (rate < 15) return kSlow;
    if (rate < 25) return kFair;
    return kSmooth;
}

}  // namespace md
