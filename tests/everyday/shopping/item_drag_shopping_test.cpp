// SPDX-License-Identifier: MIT
// Shop items: what a drop on the basket or elsewhere does, where items come to rest, and the
// app going to the background while an item is held.

#include "tests/everyday/shopping/ShoppingTest.h"

namespace md::test {
namespace {

class ShopItemTest : public ShoppingTest {
protected:
    void SetUp() override {
        ShoppingTest::SetUp();
        OpenShop(4);
        // Forgets the clips heard so far, so that Played answers for the test's own drags and not
        // for the opening of the shop.
        audio->ClearPlayed();
    }
    static int ArticlesInBasket() {
        int n = 0;
        // Adds 1 for a child with the component and 0 for another, so other objects under the
        // basket don't count. A switched-off component still counts, as accepted items have.
        for (auto& child : Object("Canvas/Basket").transform().children()) n += child->GetComponent<ItemDragShopping>() != nullptr;
        return n;
    }
    static Color PictureColor(SceneObject& item) { return item.Require<Image>().color; }
};

TEST_F(ShopItemTest, ItemRestsTransparentInItsSlot) {
    SceneObject& item = DrawnItem(0);
    EXPECT_EQ(PictureColor(item).a, 0.0f);
    EXPECT_EQ(item.transform().parent(), &Slot("Fruits", Drawn(0)).transform());
    const auto& drag = item.Require<ItemDragShopping>();
    // The next test sees these settings at work: 30 up from the finger and one and a half times
    // the size, with z left alone.
    EXPECT_EQ(drag.offsetVector, Vec3(0, 30, 0));
    EXPECT_EQ(drag.scaleVector, Vec3(1.5f, 1.5f, 1));
    EXPECT_TRUE(drag.scaleWhenGrabbed);
}

TEST_F(ShopItemTest, HeldItemIsLiftedAboveEverythingAndTheStoreStandsStill) {
    SceneObject& item = DrawnItem(1);
    PickUpAndHold(item, AwayPoint());
    EXPECT_EQ(item.transform().parent(), &Object("Canvas/OnTop").transform());
    EXPECT_EQ(item.transform().localScale(), Vec3(1.5f, 1.5f, 1));
    EXPECT_EQ(PictureColor(item), Color(1, 1, 1, 1));
    EXPECT_FALSE(StoreScrolls());
    EXPECT_TRUE(Played("ItemPick"));
    // It floats 30 pixels above the finger.
    const Vec2 shown = Camera::main()->WorldToScreenPoint(item.transform().position().xy());
    // A pixel of tolerance takes up rounding on the way from screen to world and back: with the
    // finger at y 400, anything from 429 to 431 passes.
    EXPECT_NEAR(shown.x, AwayPoint().x, 1.0f);
    EXPECT_NEAR(shown.y, AwayPoint().y + 30, 1.0f);
    Release(AwayPoint());
    EXPECT_TRUE(StoreScrolls());
}

TEST_F(ShopItemTest, NeededArticleIsAcceptedOnceThenItsReplacementIsRefused) {
    // Leaves a count of one, so the first drop takes it to zero and the second finds nothing left
    // to buy.
    LeaveOneToBuy(2);
    ToDoScript::quantity[0] = 2;  // keeps the list from completing
    SceneObject& first = DrawnItem(2);
    DragAndSettle(first, BasketPoint());

    EXPECT_EQ(first.transform().parent(), &Object("Canvas/Basket").transform());
    EXPECT_EQ(ToDoScript::quantity[2], 0);
    EXPECT_TRUE(Log::Captured("Pogodak!!!"));
    EXPECT_TRUE(Played("ItemDone"));
    EXPECT_FALSE(first.Require<ItemDragShopping>().enabled());

    // The shelf offers the article again: a fresh copy under the same name, resting.
    SceneObject& copy = DrawnItem(2);
    // Must be another object: if the lookup gave back the first one, the checks below would
    // describe the item in the basket.
    ASSERT_NE(&copy, &first);
    EXPECT_EQ(copy.name(), Drawn(2));
    EXPECT_EQ(PictureColor(copy).a, 0.0f);
    EXPECT_EQ(copy.transform().localScale(), Vec3::One());

    // The first drop has already played ItemDone; without this the check that the refused copy
    // doesn't play it would fail.
    audio->ClearPlayed();
    DragAndSettle(copy, BasketPoint());
    EXPECT_TRUE(Played("FailSound"));
    EXPECT_FALSE(Played("ItemDone"));
    EXPECT_EQ(copy.transform().parent(), &Slot("Drinks", Drawn(2)).transform());
    EXPECT_EQ(ToDoScript::quantity[2], 0);
    EXPECT_EQ(ArticlesInBasket(), 1);
}

// One way for a drop to end back on the shelf. The name becomes part of the test's name, so
// GoogleTest needs it unique and made of letters and digits.
struct ReturnCase {
    const char* name;
    bool onBasket;        // dropped on the basket, else somewhere over the store
    bool drawnArticle;    // the article the list asks for, else another of its category
    bool failSound;
};

class ReturnedItemTest : public ShopItemTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnedItemTest, GoesBackExactlyToItsSlotAndLeavesTheListAsItWas) {
    const ReturnCase& c = GetParam();
    const int category = 3;
    const std::string article = c.drawnArticle ? Drawn(category) : NotDrawn(category);
    SceneObject& slot = Slot("Toys", article);
    SceneObject& item = ItemIn(slot);
    const Vec3 start = item.Require<ItemDragShopping>().startPosition;
    // A copy of all the counts, taken before the drag, since the static array itself may change
    // under the test.
    const auto before = ToDoScript::quantity;

    DragAndSettle(item, c.onBasket ? BasketPoint() : AwayPoint());

    EXPECT_EQ(item.transform().parent(), &slot.transform());
    // x and y come from the item's own record of its start, but z is the fixed resting depth of 10
    // and isn't taken from that record.
    EXPECT_EQ(item.transform().localPosition(), Vec3(start.x, start.y, 10));
    EXPECT_EQ(PictureColor(item).a, 0.0f);
    EXPECT_EQ(item.transform().localScale(), Vec3::One());
    EXPECT_EQ(Played("FailSound"), c.failSound);
    EXPECT_FALSE(Played("ItemDone"));
    EXPECT_EQ(ToDoScript::quantity, before);
    EXPECT_EQ(ArticlesInBasket(), 0);
    EXPECT_TRUE(item.Require<ItemDragShopping>().enabled());
}

// The sound tells the two apart: an unwanted article dropped on the basket fails aloud, a wanted
// one let go elsewhere returns silently.
INSTANTIATE_TEST_SUITE_P(Drops, ReturnedItemTest,
                         ::testing::Values(ReturnCase{"ArticleNotOnTheList", true, false, true},
                                           ReturnCase{"DroppedOutsideTheBasket", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopItemTest, AcceptedItemsComeToRestInTheBasketAtDepthTen) {
    ToDoScript::quantity[4] = 3;
    ToDoScript::quantity[0] = 1;  // keeps the list from completing
    std::vector<SceneObject*> accepted;
    for (int i = 0; i < 3; ++i) {
        // Looked up anew in each round, because the item before has moved to the basket and the
        // shelf offers a fresh copy. The count goes 3, 2, 1, 0.
        accepted.push_back(&DrawnItem(4));
        DragAndSettle(*accepted.back(), BasketPoint());
    }
    for (SceneObject* item : accepted) {
        ASSERT_EQ(item->transform().parent(), &Object("Canvas/Basket").transform());
        const Vec3 p = item->transform().localPosition();
        // The exact resting place is left open within these bounds: (-80, 7, 10) passes, (0, 12,
        // 10) does not.
        EXPECT_LE(std::abs(p.x), 100.0f);
        EXPECT_LE(std::abs(p.y), 10.0f);
        EXPECT_EQ(p.z, 10.0f);
        EXPECT_FALSE(item->Require<ItemDragShopping>().enabled());
        EXPECT_EQ(PictureColor(*item), Color(1, 1, 1, 1));
    }
    EXPECT_EQ(ArticlesInBasket(), 3);
}

TEST_F(ShopItemTest, TheListIsCheckedWhenTheItemSettlesNotWhenItIsLetGo) {
    LeaveOneToBuy(1);
    SceneObject& item = DrawnItem(1);
    PickUpAndHold(item, BasketPoint());
    Release(BasketPoint());
    // The count falls at the release itself, while the list is declared empty only after the item
    // has settled.
    EXPECT_EQ(ToDoScript::quantity[1], 0);
    EXPECT_FALSE(Log::CapturedContaining("idi na kasu"));
    EXPECT_FALSE(List().listIsEmpty);

    Seconds(2.5f);
    EXPECT_TRUE(Log::Captured("Sve namirnice su kupljene, idi na kasu!"));
    EXPECT_TRUE(List().listIsEmpty);
    EXPECT_NE(AnimatorOf("Canvas/List").GetCurrentStateName(), "Shopping");
}

TEST_F(ShopItemTest, GoingToTheBackgroundWhileHoldingPutsTheItemBack) {
    SceneObject& held = DrawnItem(0);
    SceneObject& resting = DrawnItem(3);
    const Vec3 restingAt = resting.transform().localPosition();
    PickUpAndHold(held, AwayPoint());

    // No frame is run between this call and the checks below it, so the item must be back in its
    // slot by the time the call returns.
    Engine::ApplicationPause(true);
    EXPECT_EQ(held.transform().parent(), &Slot("Fruits", Drawn(0)).transform());
    EXPECT_FALSE(held.Require<ItemDragShopping>().isHoldingItem);
    EXPECT_EQ(held.transform().localScale(), Vec3::One());
    EXPECT_TRUE(StoreScrolls());
    EXPECT_TRUE(Log::Captured("item returned: " + Drawn(0)));

    Engine::ApplicationPause(false);
    Seconds(2.5f);
    EXPECT_EQ(held.transform().localPosition(), Vec3(0, 0, 10));
    EXPECT_EQ(PictureColor(held).a, 0.0f);
    // A resting item only sinks to its resting depth and stays see-through.
    EXPECT_EQ(resting.transform().localPosition(), Vec3(restingAt.x, restingAt.y, 10));
    EXPECT_EQ(PictureColor(resting).a, 0.0f);
    // The finger stayed down through the pause; letting go late must not put anything in the
    // basket.
    Release(AwayPoint());
    EXPECT_EQ(ArticlesInBasket(), 0);
}

TEST_F(ShopItemTest, GoingToTheBackgroundLeavesAnAcceptedItemFlyingToTheBasket) {
    ToDoScript::quantity[0] = 2;
    SceneObject& item = DrawnItem(0);
    PickUpAndHold(item, BasketPoint());
    Release(BasketPoint());
    // Comes straight after the release, with the item still on its way. Unlike a held item, an
    // accepted one has been counted, so it must not go back to its slot.
    Engine::ApplicationPause(true);
    EXPECT_EQ(item.transform().parent(), &Object("Canvas/Basket").transform());
    Seconds(2.5f);
    EXPECT_EQ(item.transform().parent(), &Object("Canvas/Basket").transform());
    EXPECT_EQ(item.transform().localPosition().z, 10.0f);
    EXPECT_FALSE(item.Require<ItemDragShopping>().enabled());
}

}  // namespace
}  // namespace md::test
