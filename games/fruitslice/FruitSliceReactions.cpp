// SPDX-License-Identifier: MIT
#include "games/fruitslice/FruitSliceReactions.h"

#include "engine/core/Scene.h"
#include "games/fruitslice/FruitSliceManager.h"
#include "games/fruitslice/FruitSpawner.h"
#include "games/fruitslice/StopwatchScript.h"
#include "menu/MenuManager.h"
#include "menu/PopUpPicture.h"
#include "shell/GlobalVariables.h"
#include "shell/SoundManager.h"
#include "engine/core/Language.h"

namespace md {

namespace {

// Chooses the response to a shattered object by its tag: "Bomb" ends the round, "Fruits" scores,
// and other tags do nothing. The controller, the spawner and the dialog are looked up by name when
// needed, so no reference is held between touches. The ending dialog takes its score from
// FruitSliceManager's static field.
constexpr int kFruitPoints = 100;
constexpr float kGameOverDelay = 0.8f;

FruitSliceManager& Controller() { return Find::Require("FruitSliceController").Require<FruitSliceManager>(); }

void BombTouched(SceneObject& bomb) {
    SoundManager::Instance().Play_Bomb();
    FruitSliceManager& controller = Controller();
    controller.Boom(bomb.transform().position());
    StopwatchScript::stopTimer = true;
    GlobalVariables::miniGameIsOver = true;
    Find::Require("FruitSpawner").Require<FruitSpawner>().SetEnabled(false);
    // With the controller disabled, its Update no longer cuts what lies under the finger, so the
    // score stands still during the 0.8 seconds before the dialog.
    controller.SetEnabled(false);
    ShowEndingDialog(N_("Game Over!"), N_("You sliced the bomb, do you want to try again?"), "bomb", kGameOverDelay);
}

void FruitTouched(SceneObject& fruit) {
    SoundManager& sound = SoundManager::Instance();
    sound.Play_SliceFruit();
    sound.Play_SplashFruit();
    FruitSliceManager& controller = Controller();
    controller.UpdateScore(kFruitPoints);
    controller.Splash(fruit.transform().position());
}

}  // namespace

void ShowEndingDialog(std::string title, std::string text, std::string_view picture, float delay) {
    SceneObject& dialog = Find::Require("Canvas/PopUps/PopUpDialog");
    // The picture and score are set at once and only the opening waits, so the dialog shows the
    // score as it was at this call.
    PopUpPicture::ShowEnding(dialog, picture, FruitSliceManager::score);
    MenuManager::OfCanvas().ShowPopUpDialogWithDelay(std::move(title), std::move(text), delay);
}

void ReactToShatter(SceneObject& shattered) {
    if (shattered.CompareTag("Bomb"))
        BombTouched(shattered);
    else if (shattered.CompareTag("Fruits"))
        FruitTouched(shattered);
}

}  // namespace md
