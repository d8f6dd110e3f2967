// SPDX-License-Identifier: MIT
#pragma once
// Runs a bound operation a set time after its object starts (an intro that moves on by itself).

#include "engine/core/Binding.h"
#include "engine/core/Component.h"

namespace md {

class DelayedBinding : public Component {
public:
    float delay = 0;
    bool realTime = false;  // count real seconds, so a paused game still moves on
    std::vector<Binding> calls;

    static void Describe(TypeInfo<DelayedBinding>& t) {
        t.field("delay", &DelayedBinding::delay).field("realTime", &DelayedBinding::realTime).field("calls", &DelayedBinding::calls);
    }
    void Start() override { StartRoutine(Run()); }

private:
    Routine Run() {
        if (realTime) co_await WaitForSecondsRealtime(delay);
        else co_await WaitForSeconds(delay);
        for (const Binding& b : calls) b.Invoke(gameObject());
    }
};

}  // namespace md
