#include "games/fruitslice/FruitSliceReactions.h"

#include "engine/core/Scene.h"
#include "games/fruitslice/FruitSliceManager.h"
#include "games/fruitslice/FruitSpawner.h"
#include "games/fruitslice/StopwatchScript.h"
#include "menu/MenuManager.h"
#include "shell/GlobalVariables.h"
#include "shell/SoundManager.h"

namespace md {

namespace {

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
    controller.SetEnabled(false);
    MenuManager& menu = MenuManager::OfCanvas();
    menu.StartRoutine(
        menu.DelayedDialogCoroutine("Game Over!", "You sliced the bomb, do you want to try again?", kGameOverDelay));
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

void ReactToShatter(SceneObject& shattered) {
    if (shattered.CompareTag("Bomb"))
        BombTouched(shattered);
    else if (shattered.CompareTag("Fruits"))
        FruitTouched(shattered);
}

}  // namespace md
