// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

using Routines = EngineTest;

// Checks when routines resume, how they nest and what ends them. Runner supplies coroutines that
// note each stage in its steps, so the list shows how far a routine has come. StartRoutine runs
// the body at once up to its first wait; after that, Frames moves it on. The time scale and the
// active state of the object decide whether a waiting routine continues.
struct Runner : Component {
    std::vector<std::string> steps;
    Routine Seconds(double s) {
        steps.push_back("begin");
        co_await WaitForSeconds(s);
        steps.push_back("scaled");
        co_await WaitForSecondsRealtime(s);
        steps.push_back("real");
        co_await NextFrame{};
        steps.push_back("frame");
    }
    Routine Inner() {
        steps.push_back("inner");
        co_await NextFrame{};
        steps.push_back("inner done");
    }
    Routine Outer() {
        co_await Inner();
        steps.push_back("outer done");
    }
    Routine EndOfFrameThenStop() {
        co_await EndOfFrame{};
        steps.push_back("end of frame");
        gameObject().SetActive(false);  // ends this routine with its object
        co_await NextFrame{};
        steps.push_back("never");
    }
};

TEST_F(Routines, ScaledWaitsStandStillAtTimeScaleZeroRealOnesDoNot) {
    auto& r = SceneObject::Create("R").AddComponent<Runner>();
    r.StartRoutine(r.Seconds(0.5));
    EXPECT_EQ(r.steps, (std::vector<std::string>{"begin"}));  // runs at once up to its first wait
    Time::SetTimeScale(0);
    // Two real seconds, four times the wait, yet no scaled time passes.
    Frames(120);
    EXPECT_EQ(r.steps.size(), 1u);
    Time::SetTimeScale(1);
    // 30 frames of 1/60 s make up the 0.5 s; the routine then goes straight into its real-time
    // wait.
    Frames(30);
    ASSERT_EQ(r.steps.size(), 2u);
    Time::SetTimeScale(0);
    Frames(30);  // real seconds pass while paused
    // Exactly three steps: had the real wait ended a frame early, NextFrame would already have
    // added "frame".
    ASSERT_EQ(r.steps.size(), 3u);
    Frames(1);
    EXPECT_EQ(r.steps.back(), "frame");
}

TEST_F(Routines, AwaitingARoutineRunsItToItsEndFirst) {
    auto& r = SceneObject::Create("R").AddComponent<Runner>();
    r.StartRoutine(r.Outer());
    EXPECT_EQ(r.steps, (std::vector<std::string>{"inner"}));
    Frames(1);
    // The outer routine goes on in the same frame in which the inner one ends; awaiting costs no
    // extra frame.
    EXPECT_EQ(r.steps, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

TEST_F(Routines, RoutinesEndWithTheirObjectAndCanBeStopped) {
    auto& r = SceneObject::Create("R").AddComponent<Runner>();
    r.StartRoutine(r.EndOfFrameThenStop());
    Frames(3);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"end of frame"}));

    auto& s = SceneObject::Create("S").AddComponent<Runner>();
    RoutineHandle h = s.StartRoutine(s.Seconds(0.1));
    s.StopRoutine(h);
    // 0.5 s is well past the 0.1 s wait, so a routine that was still alive would have added
    // "scaled".
    Frames(30);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin"}));

    auto& d = SceneObject::Create("D").AddComponent<Runner>();
    d.StartRoutine(d.Seconds(0.1));
    Destroy(d.gameObject());
    Frames(30);
    // The destroyed Runner can't be asked for its steps, so the scheduler's count is read instead.
    // Zero also covers the two routines above: the one that ended with its inactive object and the
    // one that was stopped.
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}

TEST_F(Routines, ARoutineThatFailsIsLoggedWithItsComponent) {
    struct Failing : Component {
        Routine Go() {
            // Waiting first makes the throw happen while a frame resumes the routine, not inside
            // StartRoutine.
            co_await NextFrame{};
            throw SceneError("missing object \"WinHolder\"");
        }
    };
    auto& f = SceneObject::Create("Fail").AddComponent<Failing>();
    // The message names the component's type and its object, which is how a failed routine can be
    // traced to its owner.
    ExpectLoggedError("Failing.routine on \"Fail\": missing object \"WinHolder\"");
    f.StartRoutine(f.Go());
    Frames(2);
}

}  // namespace
}  // namespace md::test
