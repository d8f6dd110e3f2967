// SPDX-License-Identifier: MIT
#pragma once
// An on-screen frame-rate label: the mean frame rate over each interval, coloured by how smooth
// it is (red below 15, yellow below 25, green otherwise).

#include "engine/core/Registry.h"

namespace md {

class Text;

class FPS_Counter : public Component {
public:
    static constexpr Color kSlow{1, 0, 0, 1};
    static constexpr Color kFair{1, 0.92f, 0.016f, 1};
    static constexpr Color kSmooth{0, 1, 0, 1};

    float updateInterval = 0.5f;  // seconds of scaled time between label updates

    static void Describe(TypeInfo<FPS_Counter>& t);
    void Start() override;
    void Update() override;

    // "59.99 FPS"; the colour the label takes for that rate.
    static std::string Format(float rate);
    static Color ColorFor(float rate);

private:
    float accum = 0;   // sum of the per-frame rates of this interval
    int frames = 0;    // frames summed
    float timeleft = 0;
    Ref<Text> FPS_Text;
};

}  // namespace md
