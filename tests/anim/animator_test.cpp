// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "AnimTestSupport.h"

namespace md::test {
namespace {

// Drives an Animator with the "Door" controller through whole engine frames and checks its states,
// its normalised time and the pose it leaves on the objects. Each test starts from a new scene in
// which the door carries the animator and the bell, its child, is moved by layer 1. A test sets
// parameters or calls Play, steps frames of 1/60 s with the base class's helpers, then looks at
// the result. Play changes the state at once, while the transitions here are checked after a frame
// has run.
class AnimatorTest : public AnimTest {
protected:
    void SetUp() override {
        // The base resets the engine and sets the clip directory, so it runs before an object or a
        // controller is made.
        AnimTest::SetUp();
        door = &SceneObject::Create("Door");
        bell = &SceneObject::Create("Bell", door->transform());
        animator = &door->AddComponent<Animator>();
        animator->SetController("Door");
    }
    SceneObject* door = nullptr;
    SceneObject* bell = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateOfEveryLayer) {
    EXPECT_EQ(animator->GetCurrentStateName(0), "Shut");
    EXPECT_EQ(animator->GetCurrentStateName(1), "Quiet");
    // An index past the controller's two layers gives an empty name instead of an exception.
    EXPECT_EQ(animator->GetCurrentStateName(2), "");
    nlohmann::json dump;
    animator->DumpState(dump);
    EXPECT_EQ(dump["state"], "Shut");
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionUsesItAndIsThenConsumed) {
    animator->SetBool("Locked", true);
    animator->SetTrigger("Open");
    Frames(3);
    EXPECT_TRUE(animator->IsInState("Shut")) << "locked: the trigger waits";
    animator->SetBool("Locked", false);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Opening"));
    // 36 frames, more than the 30 that the 0.5 s opening clip takes.
    Seconds(0.6f);
    EXPECT_TRUE(animator->IsInState("Wide")) << "left at the end of the opening clip";
    animator->SetBool("Locked", true);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Shut")) << "a bool transition";
    animator->SetBool("Locked", false);
    // Unlocked again, the door would leave "Shut" as it did above if the trigger were still set.
    Frames(3);
    EXPECT_TRUE(animator->IsInState("Shut")) << "the trigger was used up by the first opening";
}

TEST_F(AnimatorTest, ResetTriggerTakesBackATriggerNotYetUsed) {
    animator->SetBool("Locked", true);
    animator->SetTrigger("Open");
    animator->ResetTrigger("Open");
    animator->SetBool("Locked", false);
    Frames(2);
    EXPECT_TRUE(animator->IsInState("Shut"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheEndOfTheClip) {
    animator->Play("Opening");
    // 24 frames are 0.4 s of a 0.5 s clip, hence 0.8 below; the next 9 frames bring it to 0.55 s,
    // past the end.
    Seconds(0.4f);
    EXPECT_TRUE(animator->IsInState("Opening"));
    EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 0.8f, 0.01f);
    Seconds(0.15f);
    EXPECT_TRUE(animator->IsInState("Wide"));
    EXPECT_EQ(door->transform().localPosition().x, 1.0f) << "the clip's last pose stays";
}

TEST_F(AnimatorTest, PlayStartsAStateAtAGivenNormalisedTimeOnItsLayer) {
    animator->Play("Opening", 0, 0.5f);
    EXPECT_TRUE(animator->IsInState("Opening")) << "at once, before the next frame";
    Frames(1);
    // The clip moves x from 0 to 1 in 0.5 s, so one frame adds kDt / 0.5, which is 2 * kDt: about
    // 0.533 in all.
    EXPECT_NEAR(door->transform().localPosition().x, 0.5f + 2 * kDt, 1e-4f);

    animator->Play("Ring");  // layer -1: the first layer that has it
    EXPECT_TRUE(animator->IsInState("Ring", 1));
    EXPECT_TRUE(animator->IsInState("Opening", 0));
    EXPECT_TRUE(animator->HasState("Ring"));
    EXPECT_FALSE(animator->HasState("Ring", 0));

    // "Ring" belongs to layer 1, and a named layer is searched alone, with no fallback to the
    // others.
    EXPECT_THROW(animator->Play("Ring", 0), SceneError);
    EXPECT_THROW(animator->Play("Flying"), SceneError);
}

TEST_F(AnimatorTest, AnyStateTransitionsDoNotRestartTheirOwnTarget) {
    animator->SetFloat("Wind", 1);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Rattle"));
    // The wind condition holds throughout these frames. A restart in each would leave the
    // normalised time near 0.067 instead of the 0.467 expected below.
    Frames(6);
    EXPECT_TRUE(animator->IsInState("Rattle"));
    // 7 frames at twice the speed of a 0.5 s clip: the state kept running.
    EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 7 * kDt * 2 / 0.5f, 1e-3f);
    animator->SetFloat("Wind", 0.2f);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Shut"));
}

TEST_F(AnimatorTest, LayersRunSideBySide) {
    // Two knocks and then three test both sides of the condition's limit.
    animator->SetInteger("Knocks", 2);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Quiet", 1));
    animator->SetInteger("Knocks", 3);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Ring", 1));
    EXPECT_TRUE(animator->IsInState("Shut", 0));
    EXPECT_NE(bell->transform().localRotation(), Quat{}) << "the bell layer moves its child";
    EXPECT_EQ(animator->GetInteger("Knocks"), 3);
}

TEST_F(AnimatorTest, ParametersOfAnotherTypeOrNameAreFaultsOfTheScene) {
    EXPECT_THROW(animator->SetBool("Open", true), SceneError) << "a trigger";
    EXPECT_THROW(animator->SetTrigger("Locked"), SceneError) << "a bool";
    // Types must match exactly: a float is not converted for an int parameter.
    EXPECT_THROW(animator->SetFloat("Knocks", 1), SceneError) << "an int";
    EXPECT_THROW(animator->GetBool("Nope"), SceneError);
    EXPECT_TRUE(animator->HasParameter("Wind"));
    EXPECT_FALSE(animator->HasParameter("Nope"));
    Animator& bare = SceneObject::Create("Bare").AddComponent<Animator>();
    EXPECT_THROW(bare.SetBool("IsOpen", true), SceneError);
    EXPECT_EQ(bare.GetCurrentStateName(), "");
    Frames(1);  // an animator without a controller does nothing
}

TEST_F(AnimatorTest, ReactivationKeepsParametersAndRestartsAtTheDefaultState) {
    animator->SetBool("Locked", true);
    // Leaves the default state first, so that the return to "Shut" shows a restart and not a state
    // that was kept.
    animator->Play("Wide");
    door->SetActive(false);
    door->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Shut"));
    EXPECT_TRUE(animator->GetBool("Locked"));
}

TEST_F(AnimatorTest, StandsStillWhileDisabledOrPaused) {
    animator->Play("Opening");
    animator->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(door->transform().localPosition().x, 0.0f);
    animator->SetEnabled(true);
    // Starts from 0.5 so that the two checks differ: the time must not advance, yet the pose for
    // 0.5 must reach the door.
    animator->Play("Opening", 0, 0.5f);
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(animator->GetCurrentStateNormalizedTime(), 0.5f) << "scaled time stopped";
    EXPECT_EQ(door->transform().localPosition().x, 0.5f) << "the pose is still applied";
}

TEST_F(AnimatorTest, UnscaledTimeRunsWhileTheGameIsPaused) {
    auto& other = SceneObject::Create("Other");
    auto& realTime = other.AddComponent<Animator>();
    realTime.SetController("Door");
    // The two animators differ in this mode alone. With scaled time at 0, 15 frames move this one
    // 0.25 s into its 0.5 s clip, so x is 0.5, and the other stays at 0.
    realTime.SetUpdateMode(AnimUpdateMode::UnscaledTime);
    animator->Play("Opening");
    realTime.Play("Opening");
    Time::SetTimeScale(0);
    Seconds(0.25f);
    EXPECT_EQ(door->transform().localPosition().x, 0.0f);
    EXPECT_NEAR(other.transform().localPosition().x, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, SpeedScalesTheWholeAnimator) {
    animator->speed = 0.5f;
    animator->Play("Opening");
    // 0.5 s at half speed is 0.25 s of the clip, half of its length.
    Seconds(0.5f);
    EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace md::test
