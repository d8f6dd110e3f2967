// SPDX-License-Identifier: MIT
#include "games/everyday/shopping/ItemDragShopping.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "games/everyday/drag/DropFeedback.h"
#include "games/everyday/shopping/ToDoScript.h"
#include "shell/SoundManager.h"

namespace md {

namespace {

constexpr const char* kBasketTag = "Basket";
constexpr Color kResting{0, 0, 0, 0};
constexpr Color kShown{1, 1, 1, 1};
// How far from the basket's middle an accepted item may come to rest.
constexpr float kBasketSpreadX = 100;
constexpr float kBasketSpreadY = 10;

ScrollView& StoreScroll() { return Find::Require("Canvas/StoreScroll").Require<ScrollView>(); }

Transform& Layer(std::string_view path) { return Find::Require(path).transform(); }

}  // namespace

void ItemDragShopping::Describe(TypeInfo<ItemDragShopping>& t) {
    t.fields<DragSettings>().op("InstantiateItem", &ItemDragShopping::InstantiateItem);
}

void ItemDragShopping::Start() {
    Settle(transform());
    // The item has to start as a child of its shelf slot, since LetGo and InstantiateItem both go
    // through this reference. A copy runs Start as well and so finds the slot it was created
    // under.
    firstParrent = Ref<SceneObject>(transform().parent() ? &transform().parent()->gameObject() : nullptr);
    gameObject().Require<Image>().color = kResting;
    scaleVector = {1.5f, 1.5f, 1};
    scaleWhenGrabbed = true;
    offsetVector = {0, 30, 0};
}

void ItemDragShopping::OnPointerDown(const PointerEvent&) {
    PickUp(transform());
    // The store must not scroll along with the drag; LetGo switches it on again.
    StoreScroll().SetEnabled(false);
    transform().SetParent(&Layer("Canvas/OnTop"), true);
    currentName = gameObject().name();
    gameObject().Require<Image>().color = kShown;
    SoundManager::Instance().Play_ItemPick();
}

void ItemDragShopping::OnPointerUp(const PointerEvent& e) {
    if (TapToPlace::HoldRelease(*this, e)) return;
    ToDoScript& list = ToDoScript::Instance();
    // The list is asked only for a drop on the basket. An article whose count is already down to 0
    // is refused just like one that was never listed.
    if (insideBasket && !list.CheckForMatch(gameObject().name())) {
        // Refused: it shakes over the basket, where the child sees it, and only then goes home.
        isHoldingItem = false;
        // Going home is left to the callback, so the item keeps its place and the store stays
        // still until the shake ends.
        DropShake::Start(gameObject(), [this] { LetGo(); });
        return;
    }
    LetGo();
    if (!insideBasket) return;
    // Has to come after LetGo and before startPosition changes: the copy is placed at
    // startPosition, which still means the shelf slot here. Made after the lines below, it would
    // take the basket spot as its place on the shelf.
    InstantiateItem();
    transform().SetParent(&Layer("Canvas/Basket"), true);
    DropBurst::At(gameObject());
    const float x = Random::Range(-kBasketSpreadX, kBasketSpreadX);
    const float y = Random::Range(-kBasketSpreadY, kBasketSpreadY);
    // From here on the item's home is its spot in the basket, so the flight LetGo began ends
    // there, for example at (-40, 6, 0).
    startPosition = {x, y, 0};
    // The match went by name, but the count goes by tag, which names the category.
    list.UpdateToDoList(gameObject().tag());
    Log::Info("Pogodak!!!");
    SoundManager::Instance().Play_ItemDone();
    // Keeps OnApplicationPause from hanging the accepted item back under the shelf.
    placedInsideBasket = true;
}

std::vector<SceneObject*> ItemDragShopping::TapPlaces() const {
    SceneObject* basket = Find::Object("Canvas/Basket");
    return basket ? std::vector<SceneObject*>{basket} : std::vector<SceneObject*>{};
}

void ItemDragShopping::LetGo() {
    SendHome(transform());
    transform().SetParent(&firstParrent->transform(), true);
    StoreScroll().SetEnabled(true);
}

void ItemDragShopping::InstantiateItem() {
    // The original is still fully visible and may be enlarged from the drag. The lines below reset
    // rotation and scale, and the copy's own Start makes it transparent.
    SceneObject& copy = Instantiate(gameObject(), &firstParrent->transform());
    copy.transform().SetLocalRotation(Quat{});
    copy.transform().SetLocalPosition(startPosition);
    copy.transform().SetLocalScale(Vec3::One());
    // CheckForMatch compares names, so the copy needs the exact name of the original to be
    // accepted later.
    copy.SetName(currentName);
}

void ItemDragShopping::Update() {
    if (MotionFrame(transform())) Arrived();
}

// Flights to the shelf and to the basket both end here, and the parent tells them apart.
void ItemDragShopping::Arrived() {
    const Transform* parent = transform().parent();
    if (parent && parent->gameObject().CompareTag(kBasketTag)) {
        // In the basket for good: it can no longer be dragged.
        SetEnabled(false);
        // Checked on landing rather than on the drop, so the list is not declared finished while
        // the last article is still flying.
        ToDoScript::Instance().CheckTheList();
    } else {
        gameObject().Require<Image>().color = kResting;
    }
}

void ItemDragShopping::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().CompareTag(kBasketTag)) return;
    Log::Info("Entered Basket area");
    insideBasket = true;
}

void ItemDragShopping::OnTriggerExit2D(Collider2D& other) {
    if (!other.gameObject().CompareTag(kBasketTag)) return;
    Log::Info("Exited Basket area");
    insideBasket = false;
}

void ItemDragShopping::OnApplicationPause(bool) {
    // The pause flag is not looked at, so a resting item runs LetGo too, which leaves it under the
    // same slot.
    if (placedInsideBasket) return;
    LetGo();
    Log::Info("item returned: " + gameObject().name());
}

void ItemDragShopping::DumpState(nlohmann::json& out) const {
    out["insideBasket"] = insideBasket;
    out["placedInsideBasket"] = placedInsideBasket;
}

}  // namespace md
