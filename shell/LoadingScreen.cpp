// SPDX-License-Identifier: MIT
#include "shell/LoadingScreen.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace md {

// Fills a bar in two halves: the first follows the minimum time, the second the asynchronous scene
// load, which starts only when that time is over.
void LoadingScreen::Describe(TypeInfo<LoadingScreen>& t) {
    t.field("sceneToLoad", &LoadingScreen::sceneToLoad)
        .field("minimumSeconds", &LoadingScreen::minimumSeconds)
        .field("progressBar", &LoadingScreen::progressBar);
}

void LoadingScreen::Start() { StartRoutine(Load()); }

void LoadingScreen::ShowProgress(float value) {
    if (progressBar) progressBar->Require<Image>().fillAmount = std::clamp(value, 0.0f, 1.0f);
}

Routine LoadingScreen::Load() {
    // Real time: a game left paused must still find its way home.
    double start = Time::unscaledTime();
    // With minimumSeconds at 0 the loop is never entered, so the division in it cannot meet a
    // zero.
    while (Time::unscaledTime() - start < minimumSeconds) {
        ShowProgress(static_cast<float>((Time::unscaledTime() - start) / minimumSeconds) * 0.5f);
        co_await NextFrame{};
    }
    auto load = SceneManager::LoadSceneAsync(sceneToLoad);
    while (!load->isDone()) {
        // A load progress of 0.5 puts the bar at 0.75.
        ShowProgress(0.5f + load->progress() * 0.5f);
        co_await NextFrame{};
    }
}

}  // namespace md
