// SPDX-License-Identifier: MIT
#pragma once
// A mini-game played through the command-line door, as a bot would: the real scene opened with
// --scene and a seed, the state read from the dump, and every touch an input-script command at
// screen pixels worked out from the dump's world positions.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/platform/InputScript.h"
#include "engine/platform/Options.h"
#include "engine/platform/StateDump.h"
#include "tests/app/GameSessionTest.h"

namespace md::test {

// How a child moves the pictures: dragging, tapping the picture and then its place, or with the
// keyboard focus only (Tab to it, Enter).
enum class Hand { Drags, Taps, Keys };
inline const char* HandName(Hand h) { return h == Hand::Drags ? "ByDrags" : h == Hand::Taps ? "ByTaps" : "ByKeys"; }

class CommandLinePlay : public GameSessionTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    // The world camera: a view 10 units tall on a 720 pixel high screen.
    static constexpr float kPixelsPerUnit = 72;
    static constexpr Vec2 kScreenCentre{640, 360};

    // Opens `scene` with the random numbers seeded, and lets it settle for `settle` seconds;
    // `more` options follow (a language).
    void Begin(const std::string& scene, const std::string& seed, double settle = 1.2, std::vector<std::string> more = {}) {
        OptionsError error;
        std::vector<std::string> args{"--headless", "--scene", scene, "--seed", seed, "--prefs", dir / "prefs.json"};
        args.insert(args.end(), more.begin(), more.end());
        auto options = ParseOptions(args, error);
        ASSERT_TRUE(options) << error.message;
        session = std::make_unique<GameSession>(MarketDaySetup());
        session->Begin(*options);
        Wait(settle);
        dump = DumpState();
    }
    void Wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) session->Frame(kFrame);
    }
    // Plays one input-script line ("drag ...", "tap ...") from now on, then lets the game settle.
    void Do(const std::string& command, double settle) {
        Play("at " + std::to_string(session->elapsed() + kFrame) + " " + command + "\n", settle);
    }
    // Plays a whole input script to its last command, then lets the game settle.
    void Play(const std::string& script, double settle) {
        ScriptError error;
        auto commands = ParseInputScript(script, "play.txt", error);
        ASSERT_TRUE(commands) << error.message;
        auto player = std::make_unique<InputScriptPlayer>(std::move(*commands), InputScriptPlayer::Actions{}, kFrame);
        InputScriptPlayer* playing = player.get();
        session->SetScript(std::move(player));
        for (int guard = 0; !playing->finished(); ++guard) {
            ASSERT_LT(guard, 600) << script;
            session->Frame(kFrame);
        }
        Wait(settle);
        dump = DumpState();
    }
    void Drag(Vec2 from, Vec2 to, double seconds, double settle) {
        char line[128];
        std::snprintf(line, sizeof line, "drag %.1f %.1f %.1f %.1f %.2f", from.x, from.y, to.x, to.y, seconds);
        Do(line, settle);
    }
    void Tap(Vec2 at, double settle) {
        char line[64];
        std::snprintf(line, sizeof line, "tap %.1f %.1f", at.x, at.y);
        Do(line, settle);
    }
    // Without dragging: a tap (or Enter on the focus) lifts the picture, another on the place
    // carries it there.
    void PutWithout(Hand hand, Vec2 picture, Vec2 place, double settle) {
        Press(hand, picture, 0.4);
        Press(hand, place, settle);
    }
    void TapTo(Vec2 picture, Vec2 place, double settle) { PutWithout(Hand::Taps, picture, place, settle); }
    // A tap at the point, or with keys: Tab until the focus ring is on it, then Enter.
    void Press(Hand hand, Vec2 at, double settle) {
        if (hand != Hand::Keys) return Tap(at, settle);
        for (int tabs = 0; !RingOver(at); ++tabs) {
            ASSERT_LT(tabs, 60) << "the focus never came to " << at.x << " " << at.y;
            Do("key tab", 0.05);
        }
        Do("key enter", settle);
    }
    bool RingOver(Vec2 at) const {
        const nlohmann::json* ring = DumpObject(dump, "Canvas/FocusRing");
        if (!ring || !(*ring)["activeInHierarchy"].get<bool>()) return false;
        const auto& r = (*ring)["screenRect"];
        return at.x >= r[0].get<float>() && at.y >= r[1].get<float>() && at.x <= r[0].get<float>() + r[2].get<float>() &&
               at.y <= r[1].get<float>() + r[3].get<float>();
    }
    // Taps the tutorial popup's close button and waits until the popup has gone.
    void CloseTutorial(Hand hand = Hand::Taps) {
        Press(hand, OnScreen("Canvas/PopUps/PopUpTutorial/AnimationHolder/Body/ButtonsHolder/ButtonClose"), 1.5);
    }

    const nlohmann::json& At(const std::string& path) const {
        const nlohmann::json* o = DumpObject(dump, path);
        if (!o) throw std::runtime_error("the dump has no \"" + path + "\"");
        return *o;
    }
    // Where an object of the dump shows on the screen.
    Vec2 OnScreen(const std::string& path) const {
        const auto& p = At(path)["position"];
        const auto& cam = At("Main Camera")["position"];
        return kScreenCentre + Vec2{p[0].get<float>() - cam[0].get<float>(), p[1].get<float>() - cam[1].get<float>()} * kPixelsPerUnit;
    }
    static bool Has(const nlohmann::json& object, const std::string& component) {
        const auto& types = object["components"];
        return std::find(types.begin(), types.end(), component) != types.end();
    }
    bool Played(std::string_view clip) const { return audio->WasPlayed(clip); }

    nlohmann::json dump;
};

}  // namespace md::test
