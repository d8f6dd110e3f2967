// SPDX-License-Identifier: MIT
#pragma once
// A clean engine with the animation system installed, the clips of tests/anim/data, and small
// components that animation events and alpha tracks reach.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace md::test {

// Receives animation events and notes the frame each came in.
class Probe : public Component {
public:
    struct Heard {
        std::string what;
        int64_t frame;
    };
    std::vector<Heard> heard;
    static void Describe(TypeInfo<Probe>& t) {
        t.op("Ping", &Probe::Ping).op("Pong", &Probe::Pong).op("Boom", &Probe::Boom);
    }
    void Ping(std::string what) { heard.push_back({what, Time::frameCount()}); }
    void Pong() { heard.push_back({"pong", Time::frameCount()}); }
    void Boom() { throw SceneError("the probe blew up"); }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& h : heard) out.push_back(h.what);
        return out;
    }
};

// Stands in for a picture whose alpha the user-interface layer would set.
class Fader : public Component {
public:
    float alpha = 1;
};

class AnimTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        Engine::Reset();
        static bool once = [] {
            RegisterAnimComponents();
            Registry::Get().Register<Probe>("Probe");
            AnimProperties::AddSetter("alpha", [](SceneObject& o, const AnimValue& v) {
                Fader* f = o.GetComponent<Fader>();
                if (f) f->alpha = v.AsFloat();
                return f != nullptr;
            });
            return true;
        }();
        (void)once;
        InstallAnimation();
        AnimLibrary::SetDirectory(MD_TEST_DATA_DIR);
        Log::ResetForTests();
        Log::StartCapture();
    }
    void TearDown() override {
        Engine::Reset();
        Log::ResetForTests();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(kDt);
    }
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace md::test
