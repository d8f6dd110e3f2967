// SPDX-License-Identifier: MIT
#pragma once
// Flags that carry state from one scene to the next, for the whole process.

#include "engine/core/Registry.h"

namespace md {

class GlobalVariables : public Component {
public:
    static inline bool loadingMainFromLast = false;
    static inline bool removeAds = true;
    static inline bool miniGameIsOver = false;
    static inline int lastClassModeRand = 70;
    static inline int lastRecipeGenerated = 70;

    static void Describe(TypeInfo<GlobalVariables>& t);
    void Awake() override;
    void DisableLog();
    // Back to the values a new process starts with (tests).
    static void ResetForTests();
};

}  // namespace md
