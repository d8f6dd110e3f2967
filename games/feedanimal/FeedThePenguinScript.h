// SPDX-License-Identifier: MIT
#pragma once
// The feeding game: a row of six foods rides a conveyor belt towards the penguin, and the child
// taps the big button of the food at the head of the row. A right tap lets the penguin eat it:
// the belt moves on, a new random food joins the end of the row and the score rises; at a wrong
// tap the penguin shakes its head to the wrong-answer sound. It sits on the main camera's object,
// where the mini-game manager's "StartGame" arrives. The demonstration hand, when the scene has
// one, points at the button of the food at the head of the row, whichever it is.
//
// A food template is named after its key followed by "Prefab" ("FishPrefab"); its first child
// holds the clips "EatFood" and "MoveFood". A food button is any object whose name contains
// "FoodButton" and the key.

#include <string>
#include <vector>

#include "engine/core/Registry.h"

namespace md {

class GestureDemo;

class FeedThePenguinScript : public Component {
public:
    // Belt places along x: the six foods of a new game stand from kFirstFoodX on, kFoodSpacing
    // apart; a food added later joins at kNewFoodX.
    static constexpr float kFirstFoodX = 1.75f;
    static constexpr float kFoodSpacing = 2.35f;
    static constexpr float kNewFoodX = 15.45f;
    static constexpr int kRowLength = 6;
    // Only the first five templates are ever drawn.
    static constexpr int kFoodKinds = 5;

    // Set in the scene.
    std::vector<Ref<SceneObject>> foodPrefabs;
    int correctAnswersToAddTime = 0;  // length of the correct-tap cycle
    float timeRemaining = 0, timeToAdd = 0, timeToRemove = 0;
    Ref<GestureDemo> demonstration;  // the hand that shows which button to tap (may be unset)

    // Set by code.
    std::vector<Ref<SceneObject>> foodList;  // on the belt, head first
    bool canClickButton = true;              // false while the penguin eats
    bool firstTimeEat = true;                // until the first right tap of the game
    int currentCorrectAnswers = 0;

    static void Describe(TypeInfo<FeedThePenguinScript>& t);
    void Update() override;
    // "foodList" (names, head first), "headFood" (the key to tap, or null), "canClickButton",
    // "firstTimeEat", "currentCorrectAnswers".
    void DumpState(nlohmann::json& out) const override;

    // The message of the mini-game manager's tap to start.
    void StartGame();
    void InitializeGame();
    // Puts `number` random foods on the belt: six from the start of the belt, one at its end.
    void CreateFood(int number);
    void ClickOnButton(SceneObject* button);
    // Waits while the penguin eats the head food, then the next one can be fed.
    Routine EatingAnimation();

    // A food's key: its name up to the first "Prefab", or the whole name without one.
    static std::string KeyOf(const std::string& foodName);

private:
    // The demonstration follows the button of the food at the head of the row.
    void PointDemonstrationAtHead();
    std::string pointedKey_;
};

}  // namespace md
