// SPDX-License-Identifier: MIT
#include "games/everyday/shopping/ToDoScript.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/DumpValues.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "games/fruitslice/StopwatchScript.h"
#include "menu/MenuManager.h"
#include "menu/PopUpPicture.h"
#include "shell/SoundManager.h"
#include "engine/core/Language.h"

namespace md {

namespace {

constexpr const char* kTutorialKey = "ShoppingTut";
constexpr const char* kRegisterTag = "CashRegister";
constexpr float kHandDelay = 0.2f;
// The wheels turn this many degrees per canvas unit the store moves; the second lags the first.
constexpr float kWheelDegreesPerUnit = 1.8f;
constexpr float kSecondWheelLag = 30;
// Finishing within these many seconds earns three, else two stars; slower earns no change.
constexpr int kThreeStarSeconds = 60;
constexpr int kTwoStarSeconds = 120;

std::string CountLabel(int count) { return "x " + std::to_string(count); }

}  // namespace

// Throws rather than returning null, so callers can use the result directly.
ToDoScript& ToDoScript::Instance() {
    if (ToDoScript* t = instance.Get()) return *t;
    throw SceneError("the scene has no shopping list (ToDoScript)");
}

void ToDoScript::Describe(TypeInfo<ToDoScript>& t) {
    t.field("fruits", &ToDoScript::fruits)
        .field("vegetables", &ToDoScript::vegetables)
        .field("drinks", &ToDoScript::drinks)
        .field("toys", &ToDoScript::toys)
        .field("clothes", &ToDoScript::clothes)
        .field("Wheels", &ToDoScript::Wheels)
        .field("scrollContent", &ToDoScript::scrollContent)
        .field("cashRegTarget", &ToDoScript::cashRegTarget)
        .field("cashRegImage", &ToDoScript::cashRegImage)
        .field("tutorial", &ToDoScript::tutorial)
        .field("boy", &ToDoScript::boy)
        .field("girl", &ToDoScript::girl)
        .op("CheckForMatch", &ToDoScript::CheckForMatch)
        .op("UpdateToDoList", &ToDoScript::UpdateToDoList)
        .op("CheckTheList", &ToDoScript::CheckTheList)
        .op("TutorialShown", &ToDoScript::TutorialShown)
        .op("PayOnClick", &ToDoScript::PayOnClick);
}

// The category number indexes this array, kCategories, groceries, quantity and the rows alike, so
// their orders must agree. The number is not range checked.
const std::vector<Ref<SceneObject>>& ToDoScript::Candidates(int category) const {
    const std::array<const std::vector<Ref<SceneObject>>*, kCategoryCount> lists = {&fruits, &vegetables, &drinks, &toys,
                                                                                    &clothes};
    return *lists[category];
}

// Child 0 of the list is not a row, so category 0 is child 1.
Transform& ToDoScript::Row(int category) const { return transform().GetChild(category + 1); }

Animator& ToDoScript::Drawer() const { return cashRegImage->transform().GetChild(3).gameObject().Require<Animator>(); }

void ToDoScript::ShowHand() { Find::Require("Canvas/PopUps").transform().Require("HandHolder").gameObject().SetActive(true); }

void ToDoScript::Start() {
    // One of the two children is hidden, each about half the time.
    if (Random::Range(0.0f, 100.0f) > 50) boy->SetActive(false);
    else girl->SetActive(false);

    listIsEmpty = tutorialWatched = handShown = false;
    // Only a stored 1 counts as watched; a missing key or any other value brings up the tutorial
    // again.
    if (Prefs::HasKey(kTutorialKey) && Prefs::GetInt(kTutorialKey) == 1) tutorialWatched = true;
    else MenuManager::OfCanvas().ShowPopUpMenu(tutorial.get());

    groceries = {};
    quantity = {};
    for (int c = 0; c < kCategoryCount; ++c) {
        const auto& candidates = Candidates(c);
        if (candidates.empty())
            throw SceneError(std::string("the shopping list has no candidate articles of \"") + kCategories[c] + "\"");
        // Every candidate can come out; the last one a little less often.
        const int n = static_cast<int>(candidates.size());
        // The draw is cut down to a whole number, so with 4 candidates 3.7 gives index 3. Taking
        // off 0.001 keeps the index below n even if the upper end itself is drawn.
        groceries[c] = candidates[static_cast<int>(Random::Range(0.0f, n - 0.001f))];
    }
    for (int c = 0; c < kCategoryCount; ++c) {
        // 1, 2 or 3; 3 a little less often.
        quantity[c] = static_cast<int>(Random::Range(1.0f, 3.99f));
        // A row's children are the article's picture, the count label and the holder of the two
        // tick marks, in that order.
        Transform& row = Row(c);
        row.GetChild(0).gameObject().Require<Image>().sprite = groceries[c]->Require<Image>().sprite;
        row.GetChild(1).gameObject().Require<Text>().text = CountLabel(quantity[c]);
    }
}

void ToDoScript::LateUpdate() {
    if (Wheels.size() < 2) throw SceneError("the shopping list needs its two wheels");
    // With the content at x = -100 the first wheel stands at -180 degrees and the second at -210.
    // The angle comes straight from the position, so no error builds up while scrolling.
    const float turn = scrollContent->transform().localPosition().x * kWheelDegreesPerUnit;
    Wheels[0]->transform().SetRotation(Quat::FromZ(turn));
    Wheels[1]->transform().SetRotation(Quat::FromZ(turn - kSecondWheelLag));
    // The register's picture is placed on its target anew each frame, so it keeps up with the
    // scrolling store.
    cashRegImage->transform().SetPosition(cashRegTarget->transform().position());
}

// Needs both the drawn article's name and a count above 0. Another article of the same category is
// refused, although it carries the same tag.
bool ToDoScript::CheckForMatch(std::string name) const {
    for (int c = 0; c < kCategoryCount; ++c)
        if (groceries[c] && groceries[c]->name() == name && quantity[c] > 0) return true;
    return false;
}

int ToDoScript::CategoryOf(const std::string& tag) {
    for (int c = 0; c < kCategoryCount; ++c)
        if (tag == kCategories[c]) return c;
    Log::Info("Nije validan TAG koji je prosledjen funkciji UpdateToDoList!!!");
    // An unknown tag is counted as category 0, so an article's tag must be spelled exactly like
    // its entry in kCategories.
    return 0;
}

void ToDoScript::UpdateToDoList(std::string tag) {
    const int c = CategoryOf(tag);
    quantity[c] -= 1;
    Transform& row = Row(c);
    row.GetChild(1).gameObject().Require<Text>().text = CountLabel(quantity[c]);
    // The row is ticked only at the moment its count reaches 0; a count driven below 0 by a
    // further call stops here as well.
    if (quantity[c] != 0) return;

    // The hand appears only if category 0 is the first row finished. Any other row finished
    // earlier sets handShown and so suppresses it.
    if (c != 0) handShown = true;
    else if (!handShown) ShowHand();
    SoundManager::Instance().Play_ItemDone();
    Transform& marks = row.GetChild(2);
    marks.GetChild(0).gameObject().SetActive(true);
    marks.GetChild(1).gameObject().SetActive(true);
}

// An item calls this when it lands in the basket, after UpdateToDoList has lowered the count at
// the drop. A single count above 0 ends the check.
void ToDoScript::CheckTheList() {
    for (int count : quantity)
        if (count > 0) {
            Log::Info("Ima jos namirnica na spisku!");
            return;
        }
    Log::Info("Sve namirnice su kupljene, idi na kasu!");
    // Taken before the flag is set, so that a repeated call on a finished list does not start the
    // checkout again.
    const bool completedNow = !listIsEmpty;
    listIsEmpty = true;
    gameObject().Require<Animator>().SetTrigger("ListIsEmpty");
    // Until the tutorial counts as watched, finishing the list brings up the hand after a short
    // delay.
    if (!tutorialWatched) StartRoutine(TutorialShown(kHandDelay));
    // The store may have reached the register while the last article was still on its way.
    if (completedNow && registerInside) StartCheckout();
}

// Storing the 1 is what makes Start skip the tutorial pop-up on later visits; tutorialWatched
// covers the current one.
Routine ToDoScript::TutorialShown(float time) {
    co_await WaitForSeconds(time);
    ShowHand();
    tutorialWatched = true;
    Prefs::SetInt(kTutorialKey, 1);
    Prefs::Save();
}

void ToDoScript::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().CompareTag(kRegisterTag)) return;
    // Recorded before the list is checked. If the register is reached too early, CheckTheList can
    // then start the checkout when the last article lands, with no new contact needed.
    registerInside = true;
    if (!listIsEmpty) {
        Log::Info("Niste zavrsili kupovinu, proverite spisak");
        // Not yet: a thinking face, not the party one of the finished list.
        PopUpPicture::SetMascot(Find::Require("Canvas/PopUps/PopUpMessage"), "thinking_face");
        MenuManager::OfCanvas().ShowPopUpMessage(N_("Message"), N_("Go back to shopping, there are still some items on the list"));
        return;
    }
    StartCheckout();
}

void ToDoScript::OnTriggerExit2D(Collider2D& other) {
    if (other.gameObject().CompareTag(kRegisterTag)) registerInside = false;
}

// Reached in two ways: the register arrives with the list finished, or the last article lands
// while the register is already there. A time of 45 seconds earns three stars, 90 seconds two.
void ToDoScript::StartCheckout() {
    MenuManager& menu = MenuManager::OfCanvas();
    StopwatchScript::StopAndSetStars(menu, kThreeStarSeconds, kTwoStarSeconds);
    // Holds the store still at the register while the child pays.
    Find::Require("Canvas/StoreScroll").Require<ScrollView>().SetEnabled(false);
    Drawer().SetTrigger("OpenDraw");
    Log::Info("Kliknite na novcanik da bi ste platili");
}

void ToDoScript::PayOnClick() {
    // A tap before the list is finished does nothing.
    if (listIsEmpty) Drawer().SetTrigger("IsPaid");
}

void ToDoScript::DumpState(nlohmann::json& out) const {
    nlohmann::json names = nlohmann::json::array();
    // Before Start has drawn the articles the references are empty, which NameOrNull allows for.
    for (const auto& g : groceries) names.push_back(NameOrNull(g));
    out["groceries"] = names;
    out["quantity"] = quantity;
    out["listIsEmpty"] = listIsEmpty;
    out["tutorialWatched"] = tutorialWatched;
    out["handShown"] = handShown;
}

}  // namespace md
