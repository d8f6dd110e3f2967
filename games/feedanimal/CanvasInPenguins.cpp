// SPDX-License-Identifier: MIT
#include "games/feedanimal/CanvasInPenguins.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "games/feedanimal/ButtonsScript.h"
#include "menu/MenuManager.h"
#include "menu/PopUpPicture.h"
#include "minigame/MiniGameManager.h"
#include "engine/core/Language.h"

namespace md {

namespace {
// Scores up to this many foods end with the dialog instead of the win screen.
constexpr int kTooLowScore = 5;
// Lower bounds, each included: 11 to 20 foods give two stars and 21 or more give three. A win with
// 6 to 10 does not touch the stars.
constexpr int kTwoStarScore = 11;
constexpr int kThreeStarScore = 21;
constexpr float kWinScreenDelay = 0.3f;

MiniGameManager& Manager() {
    if (MiniGameManager* m = MiniGameManager::Instance()) return *m;
    throw SceneError("the scene has no mini-game manager");
}

// A scene without a button handler is accepted here and nothing happens, whereas a missing manager
// throws.
void SetHandlerCanPlay(bool canPlay) {
    if (ButtonsScript* buttons = ButtonsScript::Instance()) buttons->canPlay = canPlay;
}
}  // namespace

CanvasInPenguins& CanvasInPenguins::Instance() {
    if (CanvasInPenguins* c = instance.Get()) return *c;
    throw SceneError("the scene has no feeding canvas (CanvasInPenguins)");
}

void CanvasInPenguins::Describe(TypeInfo<CanvasInPenguins>& t) {
    t.op("SetScore", &CanvasInPenguins::SetScore)
        .op("SetCoins", &CanvasInPenguins::SetCoins)
        .op("GameOver", &CanvasInPenguins::GameOver)
        .op("PauseGame", &CanvasInPenguins::PauseGame)
        .op("ResumeGame", &CanvasInPenguins::ResumeGame)
        .op("LoadLevel", &CanvasInPenguins::LoadLevel);
}

// The label is found once and kept; SetScore throws if it is called before this or after the label
// has gone.
void CanvasInPenguins::Awake() { scoreText = Ref<Text>(&Find::Require("Score").Require<Text>()); }

// Starts the play clock that GameOver stops after a win and that PauseGame and ResumeGame
// interrupt.
void CanvasInPenguins::Start() { Manager().StartMeasureTime(); }

void CanvasInPenguins::SetScore(int value) {
    if (!scoreText) throw SceneError("the score label is gone");
    scoreText->text = std::to_string(value);
}

void CanvasInPenguins::SetCoins(int value) { Manager().SetMoney(value); }

void CanvasInPenguins::GameOver() {
    // Fetched before anything changes, so a scene without a manager fails with the game state
    // still untouched.
    MiniGameManager& manager = Manager();
    manager.FinalScore();
    SetHandlerCanPlay(false);
    const int score = ButtonsScript::playerScore;
    MenuManager& menus = MenuManager::OfCanvas();
    // This branch returns early: the money, the clock and the manager's canPlay at the end of the
    // method are handled for a win only.
    if (score <= kTooLowScore) {
        PopUpPicture::ShowEnding(Find::Require("Canvas/PopUps/PopUpDialog"), "thinking_face", score);
        menus.ShowPopUpDialog(N_("Sorry"), N_("Your score is to low... Try again?"));
        return;
    }
    if (score >= kThreeStarScore) menus.UpdateStars(3);
    else if (score >= kTwoStarScore) menus.UpdateStars(2);
    // English says "items" whatever the count; other languages count with their own forms.
    const std::string collected = TrPlural("Congratulations!\nYou have collected {count} items!",
                                           "Congratulations!\nYou have collected {count} items!", static_cast<unsigned long>(score));
    // The score picks the plural form, but the number shown is the label's text. They agree
    // because ButtonsScript::AddScore updates both; if the label is gone, the number is left
    // empty.
    menus.DisplayWinScreen(FillIn(collected, "count", scoreText ? scoreText->text.get() : std::string()), kWinScreenDelay);
    manager.IncreaseMoney();
    manager.StopMeasureTime();
    manager.canPlay = false;
}

// The buttons keep their layer and still react to the finger, unlike after
// ButtonsScript::PauseGame.
void CanvasInPenguins::PauseGame(int) {
    SetHandlerCanPlay(false);
    Manager().StopMeasureTime();
}

void CanvasInPenguins::ResumeGame(int) {
    SetHandlerCanPlay(true);
    Manager().StartMeasureTime();
}

void CanvasInPenguins::LoadLevel() {
    // Normal speed is restored before the reload, so a slowed or stopped game does not hold up the
    // new round. The score needs no reset here: ButtonsScript::OnDestroy clears it when the old
    // handler goes.
    Time::SetTimeScale(1);
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
}

void CanvasInPenguins::DumpState(nlohmann::json& out) const { out["score"] = scoreText ? scoreText->text.get() : std::string(); }

}  // namespace md
