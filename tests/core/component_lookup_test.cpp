// SPDX-License-Identifier: MIT
// The engine skips frame hooks a type does not override and remembers component casts per type:
// neither may lose a call or hand back a wrong component.

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Events.h"

namespace md::test {
namespace {

using ComponentLookup = EngineTest;

// Counts its frame hooks; the types below reach them in different ways.
class Counter : public Component {
public:
    void FixedUpdate() override { ++fixed; }
    void Update() override { Journal().push_back(label); }
    void LateUpdate() override { ++late; }
    std::string label;
    int fixed = 0;
    int late = 0;
};
// Inherits every hook from Counter.
class DerivedCounter : public Counter {};
// Overrides Update out of reach of the outside, and overloads it.
class HiddenCounter : public Component {
public:
    int updates = 0;
    void Update(int times) { updates += times; }

private:
    void Update() override { Update(1); }
};
// Has no frame hooks.
class Quiet : public Component {};
// Only starts.
class Starter : public Component {
    void Start() override { Journal().push_back("start"); }
};
// Reached as an interface that sits after Component in memory.
class Pressable : public Component, public PointerDownHandler {
public:
    void OnPointerDown(const PointerEvent&) override {}
};

void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = Registry::Get();
    r.Register<Counter>("LookupCounter");
    r.Register<DerivedCounter>("LookupDerivedCounter");
    r.Register<HiddenCounter>("LookupHiddenCounter");
    r.Register<Quiet>("LookupQuiet");
    r.Register<Starter>("LookupStarter");
    r.Register<Pressable>("LookupPressable");
}

TEST_F(ComponentLookup, EveryOverriddenHookRunsInCreationOrder) {
    RegisterOnce();
    // An unregistered type: its hooks cannot be known, so all of them run.
    struct Unregistered : Counter {};
    auto& a = SceneObject::Create("A");
    a.AddComponent<Quiet>();
    a.AddComponent<Starter>();
    auto& counter = a.AddComponent<Counter>();
    counter.label = "counter";
    auto& derived = SceneObject::Create("B").AddComponent<DerivedCounter>();
    derived.label = "derived";
    auto& hidden = a.AddComponent<HiddenCounter>();
    auto& unregistered = SceneObject::Create("C").AddComponent<Unregistered>();
    unregistered.label = "unregistered";
    auto& late = SceneObject::Create("D").AddComponent<Counter>();
    late.label = "late";

    Frames(3);  // 3 frames of 1/60 s hold two physics steps of 0.02 s
    EXPECT_EQ(Journal(), (std::vector<std::string>{"start", "counter", "derived", "unregistered", "late", "counter", "derived",
                                                   "unregistered", "late", "counter", "derived", "unregistered", "late"}));
    EXPECT_EQ(hidden.updates, 3);
    for (Counter* c : std::vector<Counter*>{&counter, &derived, &unregistered, &late}) {
        EXPECT_EQ(c->fixed, 2) << c->label;
        EXPECT_EQ(c->late, 3) << c->label;
    }
}

TEST_F(ComponentLookup, ACastIsRightForEveryComponentOfAType) {
    RegisterOnce();
    struct UnregisteredPressable : Component, PointerDownHandler {
        void OnPointerDown(const PointerEvent&) override {}
    };
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 3; ++i) {
        SceneObject& o = SceneObject::Create("P" + std::to_string(i));
        o.AddComponent<Quiet>();
        o.AddComponent<Pressable>();
        o.AddComponent<UnregisteredPressable>();
        objects.push_back(&o);
    }
    for (SceneObject* o : objects) {
        const auto& components = o->components();
        auto* pressable = static_cast<Pressable*>(components[1].get());
        auto* unregistered = static_cast<UnregisteredPressable*>(components[2].get());
        EXPECT_EQ(o->GetComponent<PointerDownHandler>(), static_cast<PointerDownHandler*>(pressable));
        EXPECT_EQ(o->GetComponent<Pressable>(), pressable);
        EXPECT_EQ(o->GetComponent<Counter>(), nullptr);
        EXPECT_EQ(o->GetComponents<PointerDownHandler>(),
                  (std::vector<PointerDownHandler*>{pressable, static_cast<PointerDownHandler*>(unregistered)}));
    }
}

}  // namespace
}  // namespace md::test
