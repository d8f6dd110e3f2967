// SPDX-License-Identifier: MIT
#pragma once
// The shopping list of the shopping game. At the start it draws one article and a count of 1 to 3
// for each of the five categories and shows them as five rows; it answers whether a dropped
// article is still needed, counts bought articles down and marks finished rows, gives the
// pointing-hand hint, and runs the checkout: with the whole list bought, scrolling the store to
// the cash register stops the stopwatch, sets the stars, freezes the store and opens the drawer,
// and a tap on the wallet pays. It also turns the cart's wheels with the store and keeps the
// cash-register picture on its anchor.
//
// The list object carries an animator with the trigger "ListIsEmpty" and a trigger collider the
// register's collider (tag "CashRegister") enters. Its children 1 to 5 are the rows, by category:
// a row's child 0 is the article's picture, child 1 its "x N" label, child 2 holds the two marks
// of a finished row.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace md {

class Animator;

class ToDoScript : public Component {
public:
    static constexpr int kCategoryCount = 5;
    // Category tags by index: the same order in `groceries`, `quantity` and the rows.
    static constexpr std::array<const char*, kCategoryCount> kCategories = {"Fruits", "Vegetables", "Drinks", "Toys",
                                                                            "Clothes"};

    // Set in the scene: candidate articles per category (pictures named like the shop items).
    std::vector<Ref<SceneObject>> fruits, vegetables, drinks, toys, clothes;
    std::vector<Ref<SceneObject>> Wheels;  // the cart's two wheels
    Ref<SceneObject> scrollContent;        // the store scroll's content
    Ref<SceneObject> cashRegTarget;        // the anchor the register picture follows
    Ref<SceneObject> cashRegImage;         // the register picture; its child 3 carries the drawer's animator
    Ref<SceneObject> tutorial;
    Ref<SceneObject> boy, girl;

    // The drawn list: the article and the count still to buy per category. Rebuilt at every start.
    static inline std::array<Ref<SceneObject>, kCategoryCount> groceries;
    static inline std::array<int, kCategoryCount> quantity{};

    bool listIsEmpty = false;
    bool tutorialWatched = false;
    bool handShown = false;  // a row other than "Fruits" was finished: no hand from rows any more

    // The scene's list; a scene without one is a fault of the scene.
    static ToDoScript& Instance();

    static void Describe(TypeInfo<ToDoScript>& t);
    void Start() override;
    // The wheels and the register follow the store after it has scrolled this frame.
    void LateUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    // "groceries" (article names), "quantity", "listIsEmpty", "tutorialWatched", "handShown".
    void DumpState(nlohmann::json& out) const override;

    // Whether some drawn article has exactly this name and its category still needs one.
    bool CheckForMatch(std::string name) const;
    // One article of the category with this tag is bought.
    void UpdateToDoList(std::string tag);
    // With every count at 0, the list is done and the game moves on to the checkout.
    void CheckTheList();
    // After `time` seconds the hand hint shows and the tutorial counts as done.
    Routine TutorialShown(float time);
    // The wallet button.
    void PayOnClick();

private:
    const std::vector<Ref<SceneObject>>& Candidates(int category) const;
    static int CategoryOf(const std::string& tag);
    Transform& Row(int category) const;
    Animator& Drawer() const;
    static void ShowHand();
    // The register is at the list with the whole list bought: the clock stops, the stars are set,
    // the store freezes and the drawer opens.
    void StartCheckout();

    bool registerInside = false;  // the register's collider is inside the list's trigger

    static inline Singleton<ToDoScript> instance;
};

}  // namespace md
