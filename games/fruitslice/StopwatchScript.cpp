// SPDX-License-Identifier: MIT
#include "games/fruitslice/StopwatchScript.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "games/fruitslice/FruitSliceManager.h"
#include "games/fruitslice/FruitSliceReactions.h"
#include "games/fruitslice/FruitSpawner.h"
#include "menu/MenuManager.h"
#include "menu/PopUpPicture.h"
#include "shell/GlobalVariables.h"
#include "engine/core/Language.h"

namespace md {

namespace {

// Runs one clock in two modes chosen by `countdown`. FixedUpdate turns the hands and Update writes
// the number. Counting down, the number comes from the time since the level loaded, and reaching 0
// calls TimeUp, which turns the score into a dialog or a win screen. Counting up, frame times are
// summed while no menu covers the play, and the whole seconds go to the static finishTime, which
// StopAndSetStars compares with the caller's limits. The static stopTimer halts both updates until
// Start clears it.
constexpr float kFastHandRatio = 60.0f;
constexpr float kEndingDelay = 0.8f;
// Scores that decide the ending.
constexpr int kWinScore = 1000;
constexpr int kTwoStarScore = 3000;
constexpr int kThreeStarScore = 5000;

void Turn(const Ref<SceneObject>& hand, float degrees) {
    Transform& t = hand->transform();
    t.SetLocalRotation(t.localRotation() * Quat::FromZ(degrees));
}

}  // namespace

void StopwatchScript::Describe(TypeInfo<StopwatchScript>& t) {
    t.field("longPin", &StopwatchScript::longPin)
        .field("shortPin", &StopwatchScript::shortPin)
        .field("timerText", &StopwatchScript::timerText)
        .field("speed", &StopwatchScript::speed)
        .field("startingTime", &StopwatchScript::startingTime)
        .field("countdown", &StopwatchScript::countdown)
        .op("TimeUp", &StopwatchScript::TimeUp);
}

void StopwatchScript::StopAndSetStars(MenuManager& menu, int threeStarSeconds, int twoStarSeconds) {
    stopTimer = true;
    // Both limits are exclusive: with limits 30 and 60, 29 seconds give three stars, 30 give two
    // and 60 leave the stars alone.
    if (finishTime < threeStarSeconds) menu.UpdateStars(3);
    else if (finishTime < twoStarSeconds) menu.UpdateStars(2);
}

void StopwatchScript::Start() {
    stopTimer = false;
    // The static values outlive a scene, so each start has to reset them.
    finishTime = 0;
    playSeconds_ = 0;
    SceneObject* canvas = Find::Object("Canvas");
    menus_ = Ref<MenuManager>(canvas ? canvas->GetComponent<MenuManager>() : nullptr);
}

// A countdown does not wait, and neither does a clock in a scene without a canvas or its menu
// manager.
bool StopwatchScript::Waiting() const { return !countdown && menus_ && menus_->PlayCovered(); }

void StopwatchScript::FixedUpdate() {
    if (stopTimer || Waiting()) return;
    // Both hands turn clockwise.
    Turn(longPin, -kFastHandRatio * speed * Time::fixedDeltaTime());
    // At speed 6 this hand needs 60 seconds for a full turn, while the fast one makes a turn every
    // second.
    Turn(shortPin, -speed * Time::fixedDeltaTime());
}

void StopwatchScript::Update() {
    if (stopTimer) return;
    if (countdown) {
        const auto sinceLoad = static_cast<float>(Time::timeSinceLevelLoad());
        // Truncated: the game ends as soon as less than a second is left, showing 0.
        const int remaining = static_cast<int>(startingTime - sinceLoad);
        timerText->text = std::to_string(remaining);
        // A long frame can jump past 0 to a negative number, so equality would not be enough.
        if (remaining <= 0) {
            TimeUp();
            // Keeps the next frame from calling TimeUp again, also in scenes where TimeUp returns
            // at once.
            stopTimer = true;
            GlobalVariables::miniGameIsOver = true;
        }
    } else {
        // Adds up fractions and truncates just for display, so 12.9 seconds show as 12 and no part
        // of a second is lost.
        if (!Waiting()) playSeconds_ += Time::deltaTime();
        finishTime = static_cast<int>(playSeconds_);
        timerText->text = std::to_string(finishTime);
    }
}

void StopwatchScript::TimeUp() {
    if (SceneManager::GetActiveScene().name() != "MiniGameFruitSlice") return;
    // Fruit already in the air keeps flying.
    Find::Require("FruitSpawner").Require<FruitSpawner>().SetEnabled(false);

    const int s = FruitSliceManager::score;
    MenuManager& menu = MenuManager::OfCanvas();
    if (s < kWinScore) {
        ShowEndingDialog(N_("Time's up"), N_("Your score is below 1000. Do you want to play again?"), "alarm_clock", kEndingDelay);
    } else {
        // A score has to exceed these limits: 3000 keeps the default stars, 3001 lights two. The
        // win limit is met by exactly 1000.
        if (s > kThreeStarScore)
            menu.UpdateStars(3);
        else if (s > kTwoStarScore)
            menu.UpdateStars(2);
        // The clock tells this win from the other games' at a glance.
        PopUpPicture::SetWinScreenMascot(Find::Require("Canvas/WinHolder"), "alarm_clock");
        menu.DisplayWinScreen(FillIn(Tr("Time is up!\nCongratulations! Your score is: {score}"), "score", FormatNumber(s)), kEndingDelay);
    }
    Find::Require("FruitSliceController").Require<FruitSliceManager>().SetEnabled(false);
}

}  // namespace md
