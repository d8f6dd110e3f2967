// SPDX-License-Identifier: MIT
#pragma once
// Small components for engine tests: they write what happens to them into a shared journal.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace md::test {

// Lets engine tests check which component callbacks ran and in what order. A Recorder appends its
// label and the callback's name to one journal, which the fixture empties before each test. The
// list is a static inside an inline function, so test sources that include this header share a
// single instance within a program.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public Component {
public:
    std::string label = "r";
    int count = 0;
    Ref<SceneObject> other;
    // The names given here are how fields and operations are reached by text, so they must match
    // what tests write.
    static void Describe(TypeInfo<Recorder>& t) {
        t.field("label", &Recorder::label).field("count", &Recorder::count).field("other", &Recorder::other)
            .op("Poke", &Recorder::Poke).op("Add", &Recorder::Add).op("Say", &Recorder::Say);
    }
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    // Only counted, so that frames don't flood the journal.
    void Update() override { updates++; }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { Journal().push_back(label + (paused ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { Journal().push_back(label + ".Quit"); }
    void Poke() { Journal().push_back(label + ".Poke"); }
    void Add(int n) { count += n; }
    void Say(std::string s) { Journal().push_back(label + ".Say " + s); }
    int updates = 0;
};

// Every engine test starts from a clean slate and an empty active scene.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes before the clear, so whatever leftover Recorders write while being torn down
        // is wiped too.
        Engine::Reset();
        Journal().clear();
        // Registers the type once per process, however many tests run.
        static bool registered = false;
        if (!registered) {
            Registry::Get().Register<Recorder>("Recorder");
            registered = true;
        }
    }
    void TearDown() override { Engine::Reset(); }
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(dt);
    }
};

}  // namespace md::test
