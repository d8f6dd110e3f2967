// SPDX-License-Identifier: MIT
#pragma once
// The start-up scenes' components: the intro that moves on to the splash screen, the splash
// screen that counts the start and fills its bar while the main scene loads, the date gate and
// the banner request.

#include "engine/core/Language.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace md {

class Image;

class IntroLoading : public Component {
public:
    static void Describe(TypeInfo<IntroLoading>& t);
    void LoadSpashScreen();
};

class SplashScene : public Component {
public:
    static void Describe(TypeInfo<SplashScene>& t);
    void Start() override;
    void Update() override;

    // For tests: the bar's scripted value and the start count of this run.
    float myProgressForTests() const { return myProgress; }
    int appStartedNumberForTests() const { return appStartedNumber; }

    // What the splash shows when the main scene cannot be loaded, and for how long (real seconds,
    // long enough for a grown-up to read) before the game ends.
    static constexpr const char* kCannotStartText = N_("Sorry, the game cannot start: one of its files is damaged.");
    static constexpr double kFaultShownSeconds = 6.0;

private:
    Routine LoadingRoutine();
    int appStartedNumber = 0;
    std::shared_ptr<AsyncOperation> progress;
    Ref<SceneObject> progressBar;  // the object "ProgressBar"; its picture's fill shows progress
    float myProgress = 0;
    std::string sceneToLoad;
};

class datecheck : public Component {
public:
    static constexpr int64_t kShowFromTicks = 637075982180000000;  // 2019-10-25 11:03:38 local time
    static void Describe(TypeInfo<datecheck>&) {}
    void Start() override;
};

class banner : public Component {
public:
    static void Describe(TypeInfo<banner>&) {}
    void Start() override;
};

}  // namespace md
