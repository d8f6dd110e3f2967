// SPDX-License-Identifier: MIT
// The shopping list: the drawn list, counting down, the hand hint, the tutorial and the checkout
// at the cash register.

#include <set>

#include "tests/everyday/shopping/ShoppingTest.h"

namespace md::test {
namespace {

// Checks how the list is drawn, counted down and completed, and what contact with the cash
// register does before and after that. The tests call the list directly, write the static counts
// or scroll the store, then read the outcome from labels, active objects, the log and the sounds.
// No shop is open when a test begins: each opens its own, and must do so before touching the
// counts, because opening draws them anew.
class ShoppingListTest : public ShoppingTest {
protected:
    // Turns a category index into the path of its row: 1 gives "Canvas/List/RowVegetables".
    static std::string RowPath(int category) {
        return std::string("Canvas/List/Row") + ToDoScript::kCategories[category];
    }
    static bool Marked(int category) {
        return Active(RowPath(category) + "/Marks/Sparkle") && Active(RowPath(category) + "/Marks/Tick");
    }
    static bool HandShowing() { return Active("Canvas/PopUps/HandHolder"); }
    // Buys a row out one article at a time, as drops would. It ends because each call takes one
    // off the count; a row already at zero gets no call.
    static void Finish(int category) {
        while (ToDoScript::quantity[category] > 0) List().UpdateToDoList(ToDoScript::kCategories[category]);
    }
    // The list bought out and checked, as when the last item settles in the basket.
    static void CompleteList() {
        // The counts must be emptied before the check, which is to find nothing left to buy. No
        // row is counted down on this way, unlike in Finish.
        ToDoScript::quantity.fill(0);
        List().CheckTheList();
    }
};

TEST_F(ShoppingListTest, EveryStartDrawsFiveRowsOfOneToThreeArticles) {
    // Gathers the counts over all the seeds, to show at the end that 1, 2 and 3 each turn up.
    std::set<int> counts;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        OpenShop(seed);
        int total = 0;
        for (int c = 0; c < ToDoScript::kCategoryCount; ++c) {
            SceneObject& drawn = *ToDoScript::groceries[c];
            const auto& candidates = CandidatesOf(c);
            // Compares addresses, so the drawn article must be one of the category's own objects
            // and not just one of the same name.
            EXPECT_TRUE(std::any_of(candidates.begin(), candidates.end(), [&](auto& o) { return o.get() == &drawn; }));
            const int q = ToDoScript::quantity[c];
            EXPECT_GE(q, 1);
            EXPECT_LE(q, 3);
            counts.insert(q);
            total += q;
            EXPECT_EQ(Object(RowPath(c) + "/Picture").Require<Image>().sprite, drawn.Require<Image>().sprite);
            EXPECT_EQ(Label(RowPath(c) + "/Count"), "x " + std::to_string(q));
            // The shop item of the drawn article carries the category as its tag.
            EXPECT_EQ(ItemIn(drawn).tag(), ToDoScript::kCategories[c]);
        }
        // Five rows of one make 5, five rows of three make 15.
        EXPECT_GE(total, 5);
        EXPECT_LE(total, 15);
    }
    EXPECT_EQ(counts, (std::set<int>{1, 2, 3}));
}

TEST_F(ShoppingListTest, ExactlyOneShopperStays) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        OpenShop(seed);
        // Unequal flags mean that one is active and the other not; which of the two stays is left
        // to the seed.
        EXPECT_NE(Object("Canvas/Shopper/Boy").activeSelf(), Object("Canvas/Shopper/Girl").activeSelf());
    }
}

TEST_F(ShoppingListTest, MatchNeedsTheDrawnNameAndACountAboveZero) {
    OpenShop(2);
    EXPECT_TRUE(List().CheckForMatch(Drawn(0)));
    EXPECT_FALSE(List().CheckForMatch(NotDrawn(0)));
    // The whole name has to match, so a copy that got a number added to its name would not be
    // accepted.
    EXPECT_FALSE(List().CheckForMatch(Drawn(0) + " (1)"));
    ToDoScript::quantity[0] = 0;
    EXPECT_FALSE(List().CheckForMatch(Drawn(0)));
}

TEST_F(ShoppingListTest, RowCountsDownAndIsMarkedOnlyAtZero) {
    OpenShop(3);
    // Overrides the draw so that three calls walk the row through 2, 1 and 0, with the marks and
    // the sound due only at the last.
    ToDoScript::quantity[1] = 3;
    for (int left : {2, 1}) {
        audio->ClearPlayed();
        List().UpdateToDoList("Vegetables");
        EXPECT_EQ(Label(RowPath(1) + "/Count"), "x " + std::to_string(left));
        EXPECT_FALSE(Marked(1));
        EXPECT_FALSE(Played("ItemDone"));
    }
    List().UpdateToDoList("Vegetables");
    EXPECT_EQ(Label(RowPath(1) + "/Count"), "x 0");
    EXPECT_TRUE(Marked(1));
    EXPECT_TRUE(Played("ItemDone"));
}

TEST_F(ShoppingListTest, AnUnknownTagCountsAsFruit) {
    OpenShop(3);
    const int before = ToDoScript::quantity[0];
    // No category has this tag: the call logs its complaint and still takes one off row 0. A drawn
    // count is at least 1, so there is one to take.
    List().UpdateToDoList("Shoes");
    EXPECT_TRUE(Log::Captured("Nije validan TAG koji je prosledjen funkciji UpdateToDoList!!!"));
    EXPECT_EQ(ToDoScript::quantity[0], before - 1);
}

// The rows to buy out, as category indexes in order, and whether the hand should then show. {2, 0}
// finishes the drinks and after them the fruits.
struct HandCase {
    const char* name;
    std::vector<int> finishOrder;
    bool handShown;
};

class HandHintTest : public ShoppingListTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(HandHintTest, ShowsOnlyWhenFruitsAreFinishedFirst) {
    OpenShop(5);
    for (int c : GetParam().finishOrder) Finish(c);
    EXPECT_EQ(HandShowing(), GetParam().handShown);
}

INSTANTIATE_TEST_SUITE_P(Rows, HandHintTest,
                         ::testing::Values(HandCase{"FruitsFirst", {0}, true}, HandCase{"FruitsAfterDrinks", {2, 0}, false},
                                           HandCase{"ClothesOnly", {4}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShoppingListTest, TheHintHidesItselfAfterShowingTheSwipeOrWhenTheBackKeyClosesIt) {
    OpenShop(5);
    Finish(0);
    ASSERT_TRUE(HandShowing());
    Seconds(5);
    EXPECT_FALSE(HandShowing());

    OpenShop(5);
    Finish(0);
    // The second round closes the hint by key and waits much less than the five seconds given to
    // it above.
    PressBack();
    Seconds(1.5f);
    EXPECT_FALSE(HandShowing());
    EXPECT_FALSE(MenuManager::gamePaused);
}

TEST_F(ShoppingListTest, TutorialOpensUntilAListIsCompletedOnce) {
    OpenShop(6, false);
    EXPECT_TRUE(Active("Canvas/PopUps/PopUpTutorial"));
    EXPECT_FALSE(List().tutorialWatched);
    // Having seen the popup is not enough: with no list completed in between, it opens again.
    OpenShop(6, false);
    EXPECT_TRUE(Active("Canvas/PopUps/PopUpTutorial"));

    CompleteList();
    // The preference is not yet there right after the check; it is written a moment later, hence
    // the short wait.
    EXPECT_FALSE(Prefs::HasKey("ShoppingTut"));
    Seconds(0.3f);
    EXPECT_EQ(Prefs::GetInt("ShoppingTut"), 1);
    EXPECT_TRUE(List().tutorialWatched);
    EXPECT_TRUE(HandShowing());

    OpenShop(6, false);
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpTutorial"));
    EXPECT_TRUE(List().tutorialWatched);
}

TEST_F(ShoppingListTest, WheelsTurnWithTheStoreTheSecondThirtyDegreesBehind) {
    OpenShop(7);
    Transform& content = Object(kContent).transform();
    content.SetLocalPosition(content.localPosition() - Vec3{25, 0, 0});
    Frames(1);
    // 1.8 degrees for each unit of scrolling, so the 25 units above turn the wheels by 45 degrees
    // and 200 units make a full turn.
    const float turn = content.localPosition().x * 1.8f;
    // Compares angles modulo a full turn: 350 and -10 differ by 360, which leaves a remainder of
    // 0.
    auto near = [](float a, float b) { return std::abs(std::remainder(a - b, 360.0f)) < 0.01f; };
    EXPECT_TRUE(near(Object("Canvas/Cart/WheelBack").transform().rotation().ZDegrees(), turn));
    EXPECT_TRUE(near(Object("Canvas/Cart/WheelFront").transform().rotation().ZDegrees(), turn - 30));
}

TEST_F(ShoppingListTest, TheRegisterPictureStaysOnItsAnchor) {
    OpenShop(7);
    ScrollToRegister();
    // The two hang from different parents, so their world positions are compared.
    EXPECT_EQ(Object("Canvas/CashRegister").transform().position(),
              Object(std::string(kContent) + "/CashRegAnchor").transform().position());
}

TEST_F(ShoppingListTest, ReachingTheRegisterWithThingsMissingSendsTheChildBack) {
    OpenShop(8);
    ScrollToRegister();
    EXPECT_TRUE(Log::Captured("Niste zavrsili kupovinu, proverite spisak"));
    ASSERT_TRUE(Active("Canvas/PopUps/PopUpMessage"));
    EXPECT_EQ(Label("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader"), "Message");
    EXPECT_EQ(Label("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage"),
              "Go back to shopping, there are still some items on the list");
    EXPECT_FALSE(StopwatchScript::stopTimer);
    EXPECT_TRUE(StoreScrolls());
    // Gives the drawer a few frames in which a wrong opening would show.
    Frames(2);
    EXPECT_EQ(DrawerState(), "Closed");
}

TEST_F(ShoppingListTest, EveryNewContactWithThingsMissingShowsTheMessageAgain) {
    OpenShop(8);
    Log::TakeCaptured();
    for (int visit = 0; visit < 2; ++visit) {
        ScrollToRegister();
        // Leaving matters: the second message is due to a new contact, not to staying at the
        // register.
        ScrollAwayFromRegister();
    }
    int messages = 0;
    for (const std::string& line : Log::TakeCaptured()) messages += line == "Niste zavrsili kupovinu, proverite spisak";
    EXPECT_EQ(messages, 2);
}

struct StarsCase {
    int seconds;
    int stars;  // -1: no call
};

class CheckoutStarsTest : public ShoppingListTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(CheckoutStarsTest, StarsComeFromTheStopwatch) {
    OpenShop(9);
    CompleteList();
    StopwatchScript::stopTimer = true;  // holds the reading the test sets
    StopwatchScript::finishTime = GetParam().seconds;
    // Stands for "no call", so that a value left by an earlier test can't pass for a result.
    AnimationEvents::starsToPlay = -1;
    ScrollToRegister();
    EXPECT_EQ(AnimationEvents::starsToPlay, GetParam().stars);
}

// Both sides of each limit: 59 seconds still earn three stars and 60 only two; 119 keep two, and
// at 120 the -1 stays.
INSTANTIATE_TEST_SUITE_P(Times, CheckoutStarsTest,
                         ::testing::Values(StarsCase{59, 3}, StarsCase{60, 2}, StarsCase{119, 2}, StarsCase{120, -1}),
                         [](const auto& info) { return std::to_string(info.param.seconds) + "s"; });

TEST_F(ShoppingListTest, ReachingTheRegisterWithEverythingStopsTheClockFreezesTheStoreAndOpensTheDrawer) {
    OpenShop(10);
    // The stopwatch is expected to hold whole seconds: 1.5 seconds of play read as 1, well inside
    // three stars. The label checked at the end still shows 1 although another second has passed.
    Seconds(1.5f);
    CompleteList();
    ScrollToRegister();
    EXPECT_TRUE(StopwatchScript::stopTimer);
    EXPECT_EQ(StopwatchScript::finishTime, 1);
    EXPECT_EQ(AnimationEvents::starsToPlay, 3);
    EXPECT_FALSE(StoreScrolls());
    EXPECT_TRUE(Log::Captured("Kliknite na novcanik da bi ste platili"));
    Seconds(1);
    EXPECT_EQ(DrawerState(), "WaitForPay");
    EXPECT_EQ(Label("Canvas/Stopwatch/Bubble/Text"), "1");
}

// The store can reach the register while the last article is still in the child's hand or on its
// way into the basket; the checkout then begins as soon as that article has settled.
TEST_F(ShoppingListTest, TheListCompletingWithTheRegisterAlreadyThereStartsTheCheckout) {
    struct Case {
        const char* what;
        bool releaseBeforeScrolling;
    } cases[] = {{"the last article held while the store scrolls", false},
                 {"the last article flying to the basket while the store scrolls", true}};
    int seed = 13;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenShop(seed++);
        LeaveOneToBuy(2);
        SceneObject& item = DrawnItem(2);
        PickUpAndHold(item, BasketPoint());
        // The item is let go once in either case, here in flight before the register arrives, or
        // below after it has arrived.
        if (c.releaseBeforeScrolling) Release(BasketPoint());
        ScrollToRegister();
        if (!c.releaseBeforeScrolling) Release(BasketPoint());
        ASSERT_FALSE(StopwatchScript::stopTimer) << "the list is not done before the article settles";
        Seconds(2.5f);
        ASSERT_TRUE(List().listIsEmpty);
        EXPECT_TRUE(StopwatchScript::stopTimer);
        EXPECT_FALSE(StoreScrolls());
        EXPECT_EQ(DrawerState(), "WaitForPay");
        int invitations = 0;
        for (const std::string& line : Log::TakeCaptured()) invitations += line == "Kliknite na novcanik da bi ste platili";
        // Both the contact and the completed list could begin the checkout; together they must
        // invite the child to pay just once.
        EXPECT_EQ(invitations, 1);
    }
}

TEST_F(ShoppingListTest, PayingBeforeTheListIsDoneDoesNothing) {
    OpenShop(11);
    ScrollNearRegister();
    // No message means the store stopped short of contact, with the wallet already in reach.
    ASSERT_FALSE(Active("Canvas/PopUps/PopUpMessage"));
    Tap("Canvas/CashRegister/Drawer/Wallet");
    // The click shows that the tap did reach the wallet, so the silent till below is not due to a
    // missed tap.
    EXPECT_TRUE(Played("ButtonClick"));
    CompleteList();
    ScrollToRegister();
    Seconds(1);
    // The drawer still waits for payment: the early tap is not remembered once the list is done.
    EXPECT_EQ(DrawerState(), "WaitForPay");
    EXPECT_FALSE(Played("CashRegister"));
}

TEST_F(ShoppingListTest, PayingPlaysTheTillAndShowsTheWinScreen) {
    OpenShop(12);
    CompleteList();
    ScrollToRegister();
    // Time for the drawer to open and reach WaitForPay, before which a tap on the wallet would not
    // pay.
    Seconds(1);
    Tap("Canvas/CashRegister/Drawer/Wallet");
    Seconds(1);
    EXPECT_TRUE(Played("CashRegister"));
    // The till sounds first and the win screen follows: not there one second after the tap, there
    // after two and a half.
    EXPECT_FALSE(Active("Canvas/WinHolder"));
    Seconds(1.5f);
    ASSERT_TRUE(Active("Canvas/WinHolder"));
    EXPECT_EQ(Label("Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText"), "Congratulations!\nYou got all the items");
}

}  // namespace
}  // namespace md::test
