// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AnimTestSupport.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

using Names = std::vector<std::string>;

// The player and the Probe sit on one object because a clip's events go to components of the
// object that plays it.
class ClipEvents : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        object = &SceneObject::Create("Stand");
        probe = &object->AddComponent<Probe>();
        player = &object->AddComponent<ClipPlayer>();
        // Keeps the first clip from starting by itself and adding events that a test did not ask
        // for.
        player->playAutomatically = false;
        // The order matters: automatic play takes the first name, "Beeps".
        player->SetClips({"Beeps", "BeepsLoop", "Faulty"});
    }
    SceneObject* object = nullptr;
    Probe* probe = nullptr;
    ClipPlayer* player = nullptr;
};

TEST_F(ClipEvents, FireOnceEachWhenThePlayheadPassesThem) {
    player->Play("Beeps");
    Frames(90);
    ASSERT_EQ(probe->Names(), (Names{"start", "pong", "end"})) << "in time order, the ends included";
    // An event at time 0 comes in the first frame and is not skipped as already passed.
    EXPECT_EQ(probe->heard[0].frame, 1);
    // Adding up steps of 1/60 s can land just short of the event's time, so the next frame is
    // accepted too.
    EXPECT_GE(probe->heard[1].frame, 30);
    EXPECT_LE(probe->heard[1].frame, 31);
    EXPECT_GE(probe->heard[2].frame, 60);
    EXPECT_LE(probe->heard[2].frame, 61);
    EXPECT_FALSE(player->IsPlaying());

    player->Play("Beeps");  // played again, they fire again
    Frames(1);
    EXPECT_EQ(probe->Names().back(), "start");
}

TEST_F(ClipEvents, ALoopingClipFiresThemOnEveryPass) {
    player->Play("BeepsLoop");
    // 135 frames make two whole passes and the beginning of a third, hence three starts but two
    // ends.
    Seconds(2.25f);
    EXPECT_EQ(probe->Names(), (Names{"start", "pong", "end", "start", "pong", "end", "start"}));
    EXPECT_TRUE(player->IsPlaying("BeepsLoop"));
}

TEST_F(ClipEvents, ABrokenHandlerIsLoggedAndTheNextEventStillComes) {
    // The handler's exception is caught and logged with the component, the operation and the
    // object, so "after" is still delivered.
    ExpectLoggedError("Probe.Boom on \"Stand\": the probe blew up");
    player->Play("Faulty");
    Frames(20);
    EXPECT_EQ(probe->Names(), (Names{"after"}));
}

TEST_F(ClipEvents, ABareOperationReachesEveryComponentThatHasIt) {
    auto& second = object->AddComponent<Probe>();
    player->Play("Beeps");
    // Far enough for "pong" but not for the end of the clip.
    Frames(40);
    EXPECT_EQ(probe->Names(), (Names{"start", "pong"}));
    EXPECT_EQ(second.Names(), (Names{"pong"})) << "Probe.Ping goes to the first Probe only";
}

TEST_F(ClipEvents, AnEventWithoutReceiverIsLogged) {
    Destroy(*probe);
    // Gives the removal a frame to take effect before the clip looks for its receiver.
    Frames(1);
    ExpectLoggedError("animation event Probe.Ping of clip \"Beeps\": \"Stand\" has no component");
    player->Play("Beeps");
    Frames(1);
}

TEST_F(ClipEvents, AnEventThatChangesTheStateEndsTheOldClipsEvents) {
    // All three events fall due in the same frame. The second leaves state A while its events are
    // being delivered, so "c", which belongs to the clip just left, must be dropped.
    auto json = nlohmann::json::parse(R"({"layers": [{"default": "A", "states": {
        "A": {"clip": {"length": 0.2, "events": [
            {"time": 0.1, "call": "Probe.Ping", "arg": "a"},
            {"time": 0.1, "call": "Animator.Play", "arg": "B"},
            {"time": 0.1, "call": "Probe.Ping", "arg": "c"}]}},
        "B": {}}}]})");
    LoadContext ctx;
    ctx.file = "inline";
    auto& animator = object->AddComponent<Animator>();
    animator.SetController(AnimController::Read(json, "Relay", ctx));
    Seconds(0.5f);
    EXPECT_EQ(probe->Names(), (Names{"a"}));
    EXPECT_TRUE(animator.IsInState("B"));
}

TEST_F(ClipEvents, AnEventThatStopsThePlayerEndsTheRestOfTheClip) {
    // The same rule for the player: Stop is called from within the delivery, so the list must not
    // be run to its end.
    auto json = nlohmann::json::parse(R"({"length": 0.2, "events": [
        {"time": 0.1, "call": "Probe.Ping", "arg": "a"},
        {"time": 0.1, "call": "ClipPlayer.Stop"},
        {"time": 0.1, "call": "Probe.Ping", "arg": "c"}]})");
    LoadContext ctx;
    ctx.file = "inline";
    // SetClips also takes clips already read, and replaces the names given in SetUp.
    player->SetClips({Clip::Read(json, "Stopper", ctx)});
    player->Play("Stopper");
    Seconds(0.5f);
    EXPECT_EQ(probe->Names(), (Names{"a"}));
    EXPECT_FALSE(player->IsPlaying());
}

// ---- the clip player itself ----

TEST_F(ClipEvents, ThePlayerKnowsItsClipsAndTheirLengths) {
    EXPECT_EQ(player->ClipLength("Beeps"), 1.0f);
    EXPECT_EQ(player->ClipLength("Faulty"), 0.2f);
    EXPECT_TRUE(player->HasClip("BeepsLoop"));
    EXPECT_THROW(player->ClipLength("EatFood"), SceneError);
    // A clip the player does not hold is a SceneError; one that the library cannot load, as below,
    // is a DataError.
    EXPECT_THROW(player->Play("EatFood"), SceneError);
    // The new clips have to load before the old ones are let go, or this failure would leave the
    // player without "Beeps".
    EXPECT_THROW(player->SetClips({"NoSuchClip"}), DataError);
    EXPECT_TRUE(player->HasClip("Beeps")) << "a failed change keeps the clips";
}

TEST_F(ClipEvents, StopHaltsThePlayheadWhereItIs) {
    player->Play("BeepsLoop");
    Frames(10);
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    // Long enough to reach "pong" if the playhead were still moving.
    Frames(60);
    EXPECT_EQ(probe->Names(), (Names{"start"}));
}

TEST_F(ClipEvents, PlayAutomaticallyStartsTheFirstClipWhenSwitchedOn) {
    player->playAutomatically = true;
    // The flag is read when the object is switched on, so setting it needs this off and on; the
    // clip then plays before a frame has run.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(player->IsPlaying("Beeps"));
    nlohmann::json dump;
    player->DumpState(dump);
    EXPECT_EQ(dump["clip"], "Beeps");
}

}  // namespace
}  // namespace md::test
