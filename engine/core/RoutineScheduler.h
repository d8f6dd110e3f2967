// SPDX-License-Identifier: MIT
#pragma once
// Engine-internal: runs started routines and delayed calls at their moments of the frame.

#include <string_view>

#include "engine/core/Routine.h"

namespace md {

class Component;

class RoutineScheduler {
public:
    static RoutineHandle Start(Component& owner, Routine routine);
    static void Stop(RoutineHandle handle);
    static void StopAll(Component& owner);
    // Resumes routines whose wait is over (frame, scaled or real seconds, condition, load).
    static void ResumeDue();
    static void ResumeEndOfFrame();

    static void Invoke(Component& owner, std::string_view operation, double delay);
    static void CancelInvokes(Component& owner);
    static bool IsInvoking(const Component& owner, std::string_view operation);
    static void RunDueInvokes();
    static void Reset();
    static size_t runningCount();
};

}  // namespace md
