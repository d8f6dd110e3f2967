// SPDX-License-Identifier: MIT
#pragma once
// The shopping scene as the game ships it, opened for behaviour tests: the real scene file on the
// real templates, with the objects a normal start keeps, a fixed random seed and, unless a test
// wants the tutorial, the tutorial marked as seen. Helpers press, move and release the pointer
// over the scene's pictures as a finger would.

#include <string>

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "games/everyday/shopping/ItemDragShopping.h"
#include "games/everyday/shopping/ToDoScript.h"
#include "games/fruitslice/StopwatchScript.h"
#include "tests/shell/GameTest.h"

namespace md::test {

class ShoppingTest : public GameTest {
protected:
    static constexpr const char* kContent = "Canvas/StoreScroll/Content";

    void SetUp() override {
        GameTest::SetUp();
        DefineSceneFromFile("MiniGameShopping");
    }

    // Opens the scene with the list drawn from `seed`.
    void OpenShop(unsigned seed = 1, bool tutorialSeen = true) {
        if (tutorialSeen) Prefs::SetInt("ShoppingTut", 1);
        Random::Seed(seed);
        Open("MiniGameShopping");
    }

    static ToDoScript& List() { return ToDoScript::Instance(); }
    static int CategoryIndex(const std::string& tag) {
        for (int c = 0; c < ToDoScript::kCategoryCount; ++c)
            if (tag == ToDoScript::kCategories[c]) return c;
        throw std::invalid_argument("no category " + tag);
    }
    // The slot of an article on its category's shelf, and the item resting in it (the newest one).
    static SceneObject& Slot(const std::string& tag, const std::string& article) {
        return Object(std::string(kContent) + "/Shelf" + tag + "/" + article);
    }
    static SceneObject& ItemIn(SceneObject& slot) {
        Transform& t = slot.transform();
        for (int i = t.childCount() - 1; i >= 0; --i) {
            SceneObject& child = t.GetChild(i).gameObject();
            if (!child.destroyed() && child.GetComponent<ItemDragShopping>()) return child;
        }
        throw SceneError("\"" + slot.path() + "\" holds no shop item");
    }
    // The article the list drew for a category, and an article of that category it did not draw.
    static std::string Drawn(int category) { return ToDoScript::groceries[category]->name(); }
    std::string NotDrawn(int category) const {
        for (const auto& candidate : CandidatesOf(category))
            if (candidate->name() != Drawn(category)) return candidate->name();
        throw std::logic_error("every candidate was drawn");
    }
    static const std::vector<Ref<SceneObject>>& CandidatesOf(int category) {
        const ToDoScript& l = List();
        const std::vector<Ref<SceneObject>>* lists[] = {&l.fruits, &l.vegetables, &l.drinks, &l.toys, &l.clothes};
        return *lists[category];
    }
    static SceneObject& DrawnItem(int category) {
        return ItemIn(Slot(ToDoScript::kCategories[category], Drawn(category)));
    }

    static Vec2 BasketPoint() { return ScreenPointOf(Object("Canvas/Basket")); }
    // A point well away from the basket, over the store.
    static Vec2 AwayPoint() { return {640, 560}; }

    // Press on the picture, move to `to` and hold there until the item has caught up.
    static void PickUpAndHold(SceneObject& item, Vec2 to) {
        Input::QueuePointer(Input::PointerAction::Down, ScreenPointOf(item));
        Frames(1);
        Input::QueuePointer(Input::PointerAction::Move, to);
        Frames(40);
    }
    static void Release(Vec2 at) {
        Input::QueuePointer(Input::PointerAction::Up, at);
        Frames(1);
    }
    // A whole drop, and the time it takes to settle wherever it goes.
    static void DragAndSettle(SceneObject& item, Vec2 to) {
        PickUpAndHold(item, to);
        Release(to);
        Seconds(2.5f);
    }

    // Moves the store so that the register's collider stands `before` world units before the list's
    // trigger (0: on it), and lets the physics see it.
    static void ScrollToRegister(float before = 0) {
        Transform& content = Object(kContent).transform();
        const float registerX = Object(std::string(kContent) + "/CashRegAnchor").Require<Collider2D>().bounds().center().x;
        const float listX = Object("Canvas/List").Require<Collider2D>().bounds().center().x;
        content.SetPosition(content.position() + Vec3{listX - registerX + before, 0, 0});
        Frames(3);
    }
    // The register in full view, its collider not yet touching the list's.
    static void ScrollNearRegister() { ScrollToRegister(2); }
    static void ScrollAwayFromRegister() {
        Transform& content = Object(kContent).transform();
        content.SetLocalPosition(content.localPosition() + Vec3{800, 0, 0});
        Frames(3);
    }

    // Buys everything but one article of `category`, so that one more completes the list.
    static void LeaveOneToBuy(int category) {
        ToDoScript::quantity.fill(0);
        ToDoScript::quantity[category] = 1;
    }

    static bool StoreScrolls() { return Object("Canvas/StoreScroll").Require<ScrollView>().enabled(); }
    static std::string Label(std::string_view path) { return Object(path).Require<Text>().text; }
    static std::string DrawerState() { return AnimatorOf("Canvas/CashRegister/Drawer").GetCurrentStateName(); }
};

}  // namespace md::test
