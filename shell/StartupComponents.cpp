// SPDX-License-Identifier: MIT
#include "shell/StartupComponents.h"

#include <algorithm>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/platform/Ads.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace md {

void IntroLoading::Describe(TypeInfo<IntroLoading>& t) { t.op("LoadSpashScreen", &IntroLoading::LoadSpashScreen); }

void IntroLoading::LoadSpashScreen() { SceneManager::LoadScene("Splash"); }

void SplashScene::Describe(TypeInfo<SplashScene>&) {}

void SplashScene::Start() {
    sceneToLoad = "MainScene";
    // Found before the routine starts, since the routine writes to the bar.
    progressBar = Ref<SceneObject>(&Find::Require("ProgressBar"));
    // The count stops at the largest one it can hold.
    int stored = Prefs::GetInt("appStartedNumber");
    // A first start gives 1 and a stored 7 gives 8; adding 1 to the largest int would overflow.
    appStartedNumber = !Prefs::HasKey("appStartedNumber")            ? 1
                       : stored == std::numeric_limits<int>::max() ? stored
                                                                    : stored + 1;
    Prefs::SetInt("appStartedNumber", appStartedNumber);
    StartRoutine(LoadingRoutine());
}

Routine SplashScene::LoadingRoutine() {
    // Single-precision steps: 0.25 after five, 0.5000001 after ten.
    while (myProgress < 0.25f) {
        myProgress += 0.05f;
        progressBar->Require<Image>().fillAmount = myProgress;
        co_await WaitForSeconds(0.05);
    }
    while (myProgress < 0.5f) {
        myProgress += 0.05f;
        progressBar->Require<Image>().fillAmount = myProgress;
        co_await WaitForSeconds(0.05);
    }
    std::string fault;
    try {
        progress = SceneManager::LoadSceneAsync(sceneToLoad);
    } catch (const std::exception& e) {
        fault = e.what();
    }
    if (fault.empty()) {
        co_await progress;
        co_return;
    }
    // Without its main scene the game cannot go on: the splash says so for a while, then the game
    // ends with the status of a fault in its data.
    Log::Error("Can't load scene: " + fault);
    if (SceneObject* label = Find::Object("LoadingText"))
        if (Text* text = label->GetComponent<Text>()) {
            text->text = kCannotStartText;
            text->bestFit = true;  // a longer line than "Loading..." in the same place
            text->bestFitMaxSize = text->fontSize;
        }
    co_await WaitForSecondsRealtime(kFaultShownSeconds);
    Engine::RequestQuit(2);
}

void SplashScene::Update() {
    // Progress of 0.49 or less is ignored, so the bar does not fall back from its scripted half.
    if (progress && progress->progress() > 0.49f)
        progressBar->Require<Image>().fillAmount = std::clamp(progress->progress(), 0.0f, 1.0f);
}

void datecheck::Start() {
    // The exact tick still counts as too early.
    if (Clock::Now().Ticks() <= kShowFromTicks) gameObject().SetActive(false);
}

void banner::Start() { Ads().ShowBanner(); }

}  // namespace md
