// SPDX-License-Identifier: MIT
#include "games/feedanimal/FeedThePenguinScript.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/DumpValues.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "games/feedanimal/ButtonsScript.h"
#include "games/feedanimal/Timer.h"
#include "minigame/GestureDemo.h"
#include "minigame/MiniGameManager.h"
#include "shell/SoundManager.h"

namespace md {

namespace {
constexpr const char* kEatClip = "EatFood";
constexpr const char* kMoveClip = "MoveFood";
constexpr const char* kCopySuffix = "(Clone)";
constexpr const char* kPetPath = "FeedTheAnimalHolder/PetHolder";
constexpr const char* kButtonTag = "Button";

// The clips sit on the food's first child, so they animate the picture inside the food while the
// code moves the food itself.
ClipPlayer& FoodClips(SceneObject& food) { return food.transform().GetChild(0).gameObject().Require<ClipPlayer>(); }

ButtonsScript& Buttons() {
    if (ButtonsScript* b = ButtonsScript::Instance()) return *b;
    throw SceneError("the scene has no button handler (ButtonsScript)");
}

// Throws instead of returning null, so the game cannot start without its countdown.
Timer& Countdown() {
    if (Timer* t = Timer::instance.get()) return *t;
    throw SceneError("the scene has no timer");
}
}  // namespace

void FeedThePenguinScript::Describe(TypeInfo<FeedThePenguinScript>& t) {
    t.field("foodPrefabs", &FeedThePenguinScript::foodPrefabs)
        .field("correctAnswersToAddTime", &FeedThePenguinScript::correctAnswersToAddTime)
        .field("timeRemaining", &FeedThePenguinScript::timeRemaining)
        .field("timeToAdd", &FeedThePenguinScript::timeToAdd)
        .field("timeToRemove", &FeedThePenguinScript::timeToRemove)
        .field("demonstration", &FeedThePenguinScript::demonstration)
        .op("StartGame", &FeedThePenguinScript::StartGame)
        .op("InitializeGame", &FeedThePenguinScript::InitializeGame)
        .op("CreateFood", &FeedThePenguinScript::CreateFood)
        .op("EatingAnimation", &FeedThePenguinScript::EatingAnimation);
}

// Cuts the name at "Prefab": "CrabPrefab(Clone)" gives "Crab". Without that word find returns npos
// and the whole name comes back, suffix included.
std::string FeedThePenguinScript::KeyOf(const std::string& foodName) {
    return foodName.substr(0, foodName.find("Prefab"));
}

void FeedThePenguinScript::StartGame() { InitializeGame(); }

void FeedThePenguinScript::InitializeGame() {
    foodList.clear();
    // The row is built before the countdown is released, so time does not start running against an
    // empty belt.
    CreateFood(kRowLength);
    Countdown().gamePaused = false;
    // The code is the button handler's, but the routine is started on this component, which is why
    // it guards against the handler disappearing.
    StartRoutine(Buttons().InitializeGame());
}

void FeedThePenguinScript::CreateFood(int number) {
    if (number < 1) return;
    // The draw below is bounded by kFoodKinds and not by the vector's size, so a shorter list
    // would be read past its end.
    if (foodPrefabs.size() < static_cast<size_t>(kFoodKinds))
        throw SceneError("the feeding game needs five food templates, it has " + std::to_string(foodPrefabs.size()));
    // A full row starts at the head's place; a single food is a refill and goes to the place for
    // new ones.
    const float x0 = number == 1 ? kNewFoodX : kFirstFoodX;
    for (int i = 0; i < number; ++i) {
        const SceneObject* original = foodPrefabs[static_cast<size_t>(Random::Range(0, kFoodKinds))].get();
        if (!original) throw SceneError("a food template of the feeding game is not set");
        SceneObject& copy = Instantiate(*original);
        // A copy is told from its template by its name: the key is cut before the suffix.
        copy.SetName(original->name() + kCopySuffix);
        const Vec3 p = original->transform().position();
        // Only x depends on the place in the row, so the third food stands two spacings from x0.
        // Height and depth come from the template.
        copy.transform().SetPosition({x0 + kFoodSpacing * static_cast<float>(i), p.y, p.z});
        copy.transform().SetRotation(Quat{});
        // Appending keeps the list in belt order: the front is the food to be eaten next.
        foodList.emplace_back(&copy);
    }
}

void FeedThePenguinScript::Update() {
    // Comes before the early returns, so the demonstration hand also follows the head while taps
    // are locked.
    PointDemonstrationAtHead();
    if (!canClickButton || !Input::pointerUp()) return;
    const MiniGameManager* manager = MiniGameManager::Instance();
    if (!manager || !manager->canPlay) return;
    ButtonsScript* buttons = ButtonsScript::Instance();
    // The handler keeps this reference after the release, so for a press from an earlier frame it
    // does not matter which of the two Update methods runs first.
    SceneObject* pressed = buttons ? buttons->mouseDownObject.get() : nullptr;
    // Where the finger is let go does not matter: the press chose the button.
    if (!pressed || pressed->name().find("FoodButton") == std::string::npos) return;
    ClickOnButton(pressed);
}

void FeedThePenguinScript::ClickOnButton(SceneObject* button) {
    // On a repeated visit play is allowed before the tap that fills the belt: nothing to feed yet.
    if (!button || foodList.empty() || !foodList.front()) return;
    const std::string key = KeyOf(foodList.front()->name());
    // The key only has to occur somewhere in the button's name: "Crab" fits "CrabFoodButton". A
    // wrong choice returns before the belt, the lock or the count of correct answers changes.
    if (button->name().find(key) == std::string::npos) {
        // Not that one: the penguin shakes its head, for a child who does not hear the sound.
        Find::Require(kPetPath).Require<Animator>().Play("FeedTheAnimalPetNo", 0, 0);
        SoundManager::Instance().Play_FcWrong();
        return;
    }
    // Locked until EatingAnimation has waited out the bite; a second tap in between would feed the
    // same head again.
    canClickButton = false;
    // Counts round from 0: with correctAnswersToAddTime at 5 it runs 1, 2, 3, 4 and then back to
    // 0.
    currentCorrectAnswers = currentCorrectAnswers + 1 == correctAnswersToAddTime ? 0 : currentCorrectAnswers + 1;

    Find::Require("FeedTheAnimalHolder/Treadmil/AnimationHolder").Require<ClipPlayer>().Play("FeedTheAnimalTreadmil");
    Find::Require(kPetPath).Require<Animator>().Play("FeedTheAnimalPetEat", 0, 0);

    // At the first bite the foods stay where CreateFood put them. Before each later one they all
    // move one spacing to the left, and only then do the clips start.
    if (firstTimeEat) {
        firstTimeEat = false;
    } else {
        for (const Ref<SceneObject>& food : foodList) {
            if (!food) continue;
            Transform& t = food->transform();
            t.SetPosition(t.position() + Vec3{-kFoodSpacing, 0, 0});
        }
    }
    // The head is eaten, the others roll on; all clips start in the same frame so that the row
    // moves together.
    for (size_t i = 0; i < foodList.size(); ++i)
        if (foodList[i]) FoodClips(*foodList[i]).Play(i == 0 ? kEatClip : kMoveClip);
    StartRoutine(EatingAnimation());
    SoundManager::Instance().Play_FcCorrect();
}

Routine FeedThePenguinScript::EatingAnimation() {
    co_await WaitForSeconds(FoodClips(*foodList.front()).ClipLength(kEatClip));
    // Nothing below waits again, so no Update can run between this unlock and the new head taking
    // its place.
    canClickButton = true;
    if (foodList.empty()) co_return;
    if (SceneObject* eaten = foodList.front().get()) Destroy(*eaten);
    // The eaten food leaves the front before a new one joins the back, so the row keeps its
    // length. The score rises only now, after the bite, not at the tap.
    foodList.erase(foodList.begin());
    CreateFood(1);
    Buttons().AddScore(1);
}

void FeedThePenguinScript::PointDemonstrationAtHead() {
    GestureDemo* demo = demonstration.get();
    if (!demo || foodList.empty() || !foodList.front()) return;
    const std::string key = KeyOf(foodList.front()->name());
    // The search through all buttons runs only when the key changes; two crabs in a row need just
    // one. The key is stored before the search, so a food without a button is not searched for
    // again in every frame.
    if (key == pointedKey_) return;
    pointedKey_ = key;
    // A food no button is right for (a template named without "Prefab") leaves the hand where it was.
    for (SceneObject* button : Find::AllWithTag(kButtonTag)) {
        const std::string& name = button->name();
        if (name.find("FoodButton") != std::string::npos && name.find(key) != std::string::npos) {
            demo->follow = Ref<SceneObject>(button);
            return;
        }
    }
}

void FeedThePenguinScript::DumpState(nlohmann::json& out) const {
    nlohmann::json names = nlohmann::json::array();
    for (const Ref<SceneObject>& food : foodList) names.push_back(NameOrNull(food));
    out["foodList"] = names;
    // An empty belt, or a head that has gone, is written as JSON null.
    out["headFood"] = !foodList.empty() && foodList.front() ? nlohmann::json(KeyOf(foodList.front()->name())) : nlohmann::json();
    out["canClickButton"] = canClickButton;
    out["firstTimeEat"] = firstTimeEat;
    out["currentCorrectAnswers"] = currentCorrectAnswers;
}

}  // namespace md
