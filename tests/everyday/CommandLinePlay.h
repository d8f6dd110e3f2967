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

class CommandLinePlay : public GameSessionTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    // The world camera: a view 10 units tall on a 720 pixel high screen.
    static constexpr float kPixelsPerUnit = 72;
    static constexpr Vec2 kScreenCentre{640, 360};

    // Opens `scene` with the random numbers seeded, and lets it settle for `settle` seconds.
    void Begin(const std::string& scene, const std::string& seed, double settle = 1.2) {
        OptionsError error;
        auto options = ParseOptions({"--headless", "--scene", scene, "--seed", seed, "--prefs", dir / "prefs.json"}, error);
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
    // Without dragging: a tap lifts the picture, a tap on the place carries it there.
    void TapTo(Vec2 picture, Vec2 place, double settle) {
        Tap(picture, 0.4);
        Tap(place, settle);
    }
    // Taps the tutorial popup's close button and waits until the popup has gone.
    void CloseTutorial() { Tap(OnScreen("Canvas/PopUps/PopUpTutorial/AnimationHolder/Body/ButtonsHolder/ButtonClose"), 1.5); }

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
