// SPDX-License-Identifier: MIT
#pragma once
// Counts the child's play time against the grown-ups' daily limit (shell/PlayTimeBudget.h) and
// says good night when it is used up. Time counts while the main scene or a mini-game is in front:
// not while the game is paused, nor while the window is hidden or minimised. Once the limit is
// reached the main scene gives way to the goodbye scene at once; a mini-game's round is played to
// its end first, and its win screen shows for a moment before the goodbye. A scene opened after the
// time was used up (the win screen's replay) says good night at once.
//
// It sits with the objects kept across scenes, so it sees every scene of the run.

#include <string_view>

#include "engine/core/Registry.h"

namespace md {

class Scene;

class PlayTimeKeeper : public Component {
public:
    static constexpr const char* kGoodbyeScene = "PlayTimeOver";
    // Real seconds a round that ran past the limit keeps its win screen before the goodbye.
    static constexpr double kWinScreenSeconds = 4;
    // Counted seconds between two writes of the preference file, so a crash loses little.
    static constexpr int kSaveEverySeconds = 15;

    static void Describe(TypeInfo<PlayTimeKeeper>&) {}
    // The scenes whose time is play: the main scene and the mini-games.
    static bool CountsAsPlay(std::string_view scene);

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    // "playedToday", "secondsLeft" (null with no limit), "away".
    void DumpState(nlohmann::json& out) const override;

private:
    void CountFrame();
    void SayGoodNight();
    // A round's end goes into the history of what was played, once a scene.
    void NoteRound(const Scene& scene);
    static bool RoundOver();

    bool away_ = false;        // the window is hidden or minimised
    double fraction_ = 0;      // of a second played, not yet counted
    int unsaved_ = 0;          // seconds counted since the file was last written
    const Scene* scene_ = nullptr;
    double sinceLoad_ = 0;
    bool usedUpAtSceneStart_ = false;
    bool roundNoted_ = false;  // this scene's round end went into the history
    double winScreenShown_ = 0;
};

}  // namespace md
