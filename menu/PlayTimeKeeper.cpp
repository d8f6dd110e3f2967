// SPDX-License-Identifier: MIT
#include "menu/PlayTimeKeeper.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "menu/AnimationEvents.h"
#include "menu/MenuManager.h"
#include "shell/GlobalVariables.h"
#include "shell/ParentsCorner.h"
#include "shell/PlayHistory.h"
#include "shell/PlayTimeBudget.h"

namespace md {

// Turns frame time into whole seconds for PlayTimeBudget and swaps the scene for the goodbye once
// the budget is used up. Update drives it all: it resets the per-scene fields when the scene
// changes, then counts, notes a finished round and last tests the limit, so a round that ends past
// the limit still reaches PlayHistory. Preferences are written as seconds pile up, and again on
// pausing, quitting or saying good night.
bool PlayTimeKeeper::CountsAsPlay(std::string_view scene) { return scene == "MainScene" || scene.starts_with("MiniGame"); }

bool PlayTimeKeeper::RoundOver() {
    // Either sign is enough; a scene without a WinHolder goes by the flag alone.
    if (GlobalVariables::miniGameIsOver) return true;
    const SceneObject* win = Find::Object("Canvas/WinHolder");
    return win && win->activeInHierarchy();
}

void PlayTimeKeeper::Update() {
    const Scene& scene = SceneManager::GetActiveScene();
    const DateTime now = Clock::Now();
    // A reloaded scene may sit at the same address, so a load time that runs backwards also marks
    // a new scene.
    if (&scene != scene_ || Time::timeSinceLevelLoad() < sinceLoad_) {
        scene_ = &scene;
        usedUpAtSceneStart_ = PlayTimeBudget::Reached(now);
        winScreenShown_ = 0;
        roundNoted_ = false;
    }
    sinceLoad_ = Time::timeSinceLevelLoad();
    // While a load is pending nothing is counted and no second goodbye is requested.
    if (!CountsAsPlay(scene.name()) || SceneManager::LoadPending()) return;
    CountFrame();
    NoteRound(scene);
    if (!PlayTimeBudget::Reached(now)) return;
    if (scene.name() == "MainScene" || usedUpAtSceneStart_) {
        SayGoodNight();
    } else if (RoundOver()) {
        winScreenShown_ += Time::unscaledDeltaTime();
        if (winScreenShown_ >= kWinScreenSeconds) SayGoodNight();
    }
}

void PlayTimeKeeper::NoteRound(const Scene& scene) {
    if (roundNoted_ || !scene.name().starts_with("MiniGame") || !RoundOver()) return;
    roundNoted_ = true;
    const SceneObject* win = Find::Object("Canvas/WinHolder");
    const bool won = win && win->activeInHierarchy();
    PlayHistory::RoundPlayed(scene.name(), won ? AnimationEvents::starsToPlay : 0, Clock::Now());
}

void PlayTimeKeeper::CountFrame() {
    if (away_ || MenuManager::gamePaused || ParentsCorner::IsOpen()) return;
    // The remainder carries over: 0.99 plus a frame of 0.03 gives 1.02, so 1 second is counted and
    // 0.02 kept.
    fraction_ += Time::unscaledDeltaTime();
    const int whole = static_cast<int>(std::floor(fraction_));
    if (whole < 1) return;
    fraction_ -= whole;
    PlayTimeBudget::Count(whole, Clock::Now());
    unsaved_ += whole;
    if (unsaved_ < kSaveEverySeconds) return;
    unsaved_ = 0;
    Prefs::Save();
}

void PlayTimeKeeper::SayGoodNight() {
    Log::Info("Play time: today's " + std::to_string(PlayTimeBudget::LimitMinutes()) + " minutes are used; good night");
    Prefs::Save();
    unsaved_ = 0;
    SceneManager::LoadScene(kGoodbyeScene);
}

void PlayTimeKeeper::OnApplicationPause(bool paused) {
    away_ = paused;
    // A hidden app may be ended without a quit call, so the counted seconds are saved now.
    if (paused) Prefs::Save();
}

void PlayTimeKeeper::OnApplicationQuit() { Prefs::Save(); }

void PlayTimeKeeper::DumpState(nlohmann::json& out) const {
    const DateTime now = Clock::Now();
    out["playedToday"] = PlayTimeBudget::PlayedToday(now);
    const double left = PlayTimeBudget::SecondsLeft(now);
    out["secondsLeft"] = left == std::numeric_limits<double>::max() ? nlohmann::json() : nlohmann::json(left);
    out["away"] = away_;
}

}  // namespace md
