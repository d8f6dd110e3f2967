// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Time.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

using Lifecycle = EngineTest;

// Follows components through their life: waking, starting, switching off and on, destruction,
// copying, messages and delayed calls. Recorder components write each hook into a shared journal
// under their label, and the tests compare that journal with the expected order. Creating an
// object or changing its active state acts at once, while Start, Update and the hooks of
// destruction need a frame to run. The journal is cleared before the step under test so that setup
// entries don't count.
TEST_F(Lifecycle, HooksRunInOrderAndStartWaitsForTheFrame) {
    auto& o = SceneObject::Create("A");
    auto& r = o.AddComponent<Recorder>();
    r.label = "a";
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));  // label set after Awake
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Start"}));
    EXPECT_EQ(r.updates, 1);
}

// A component that has not started has nothing to keep yet: going to the background or quitting in
// the frame a scene opens must not reach half-made state.
TEST_F(Lifecycle, PauseResumeAndQuitReachOnlyStartedComponents) {
    SceneObject::Create("A").AddComponent<Recorder>().label = "a";
    Frames(1);
    // B is made after the frame, so it is awake but has not started when the three calls below
    // arrive.
    SceneObject::Create("B").AddComponent<Recorder>().label = "b";
    Journal().clear();
    Engine::ApplicationPause(true);
    Engine::ApplicationPause(false);
    Engine::ApplicationQuit();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Pause", "a.Resume", "a.Quit"}));

    // This frame starts B; from here on a pause reaches both, A first.
    Frames(1);
    Journal().clear();
    Engine::ApplicationPause(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Pause", "b.Pause"}));
}

TEST_F(Lifecycle, DeactivationReachesChildrenButNotInactiveOnes) {
    auto& parent = SceneObject::Create("P");
    auto& child = SceneObject::Create("C", parent.transform());
    auto& off = SceneObject::Create("Off", parent.transform());
    // Switched off by its own flag before the parent is, so the parent's changes must pass it by
    // in both directions.
    off.SetActive(false);
    child.AddComponent<Recorder>().label = "c";
    auto& offRec = off.AddComponent<Recorder>();  // never awake while inactive
    offRec.label = "off";
    Journal().clear();
    parent.SetActive(false);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    // Only the state in the hierarchy follows the parent. The child's own flag stays true, which
    // is why it comes back when the parent does.
    EXPECT_TRUE(child.activeSelf());
    Journal().clear();
    parent.SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c.OnEnable"}));
    off.SetActive(true);
    // Only the last entry is compared, because this is the first time the component wakes and its
    // Awake is journaled ahead of OnEnable.
    EXPECT_EQ(Journal().back(), "off.OnEnable");
}

TEST_F(Lifecycle, DestroyIsDeferredAndHandlesTurnEmpty) {
    auto& o = SceneObject::Create("Doomed");
    auto& child = SceneObject::Create("Child", o.transform());
    Ref<SceneObject> h(&o), hc(&child);
    auto& r = o.AddComponent<Recorder>();
    r.label = "d";
    Frames(1);
    Journal().clear();
    Destroy(o);
    // Handles turn empty as soon as Destroy is called, the child's included, though the hooks have
    // not run yet. Code that holds a Ref must therefore test it again after anything that may
    // destroy the object.
    EXPECT_FALSE(h);
    EXPECT_FALSE(hc);
    EXPECT_TRUE(Journal().empty());  // the hooks wait for the end of the frame
    EXPECT_THROW(h->name(), SceneError);
    Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"d.OnDisable", "d.OnDestroy"}));
    EXPECT_EQ(Find::Object("Doomed"), nullptr);
}

TEST_F(Lifecycle, AnErrorInAHookIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Component {
        void Update() override { throw SceneError("missing object \"Canvas/PopUps\""); }
    };
    // Made before the healthy component, so that its throw comes first in the frame and would cut
    // off the other's Update if it were not caught.
    SceneObject::Create("F").AddComponent<Faulty>();
    auto& ok = SceneObject::Create("G").AddComponent<Recorder>();
    // The logged text is made of the hook, the object's name and the error's own message. It is
    // announced before the frames run, since an unannounced error counts as an unexpected fault.
    ExpectLoggedError("Update on \"F\": missing object \"Canvas/PopUps\"");
    Frames(2);
    EXPECT_EQ(ok.updates, 2);
}

TEST_F(Lifecycle, InstantiateCopiesDescribedFieldsAndRemapsInnerReferences) {
    auto& root = SceneObject::Create("Item");
    auto& inner = SceneObject::Create("Inner", root.transform());
    auto& outside = SceneObject::Create("Outside");
    auto& r = root.AddComponent<Recorder>();
    r.label = "orig";
    r.count = 7;
    // One reference points inside the tree to be copied and the one below points out of it; the
    // copy must treat the two differently.
    r.other = Ref<SceneObject>(&inner);
    auto& r2 = inner.AddComponent<Recorder>();
    r2.other = Ref<SceneObject>(&outside);
    root.transform().SetLocalPosition({1, 2, 3});

    SceneObject& copy = Instantiate(root, nullptr);
    auto& cr = copy.Require<Recorder>();
    EXPECT_EQ(cr.count, 7);
    EXPECT_EQ(cr.label, "orig");
    EXPECT_EQ(cr.other.get(), &copy.transform().GetChild(0).gameObject());  // moved to the copy
    EXPECT_EQ(copy.transform().GetChild(0).gameObject().Require<Recorder>().other.get(), &outside);  // stays
    // Neither the original nor the copy has a parent, so the world position equals the local one
    // set above.
    EXPECT_EQ(copy.transform().position(), (Vec3{1, 2, 3}));
    EXPECT_NE(copy.instanceId(), root.instanceId());
}

TEST_F(Lifecycle, MessagesReachEveryComponentWithTheOperation) {
    auto& o = SceneObject::Create("Camera");
    o.AddComponent<Recorder>().label = "one";
    o.AddComponent<Recorder>().label = "two";
    struct Other : Component {};
    // A component without the operation sits beside the two that have it and must not disturb the
    // delivery.
    o.AddComponent<Other>();
    Journal().clear();
    o.SendMessage("Poke");
    o.SendMessage("NoSuchOperation");  // none is fine
    EXPECT_EQ(Journal(), (std::vector<std::string>{"one.Poke", "two.Poke"}));
}

TEST_F(Lifecycle, DelayedCallsUseScaledTime) {
    auto& r = SceneObject::Create("I").AddComponent<Recorder>();
    r.label = "i";
    Frames(1);
    Journal().clear();
    r.Invoke("Poke", 0.5f);
    EXPECT_TRUE(r.IsInvoking("Poke"));
    // At 1/60 s a frame, 20 frames use up about 0.33 s of the 0.5 s delay.
    Frames(20);
    Time::SetTimeScale(0);
    // A full real second passes here, but at scale zero none of it counts towards the delay.
    Frames(60);
    EXPECT_TRUE(Journal().empty());
    Time::SetTimeScale(1);
    // That makes 31 scaled frames, about 0.517 s: one more than the exact 30, so rounding in the
    // summed time can't hold the call back.
    Frames(11);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"i.Poke"}));
}

}  // namespace
}  // namespace md::test
