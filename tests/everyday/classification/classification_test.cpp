// SPDX-License-Identifier: MIT
// The classification game on its real scene: the mode and item set drawn at the start, what a
// drop over the areas of the item's own and of other tags does, how each mode places an item,
// the stars and the win screen, the tutorial, and the app going to the background mid-drag.

#include <optional>
#include <set>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "games/everyday/classification/ClassificationDragController.h"
#include "games/everyday/classification/ClassificationSceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/fruitslice/StopwatchScript.h"
#include "tests/shell/GameTest.h"

namespace md::test {
namespace {

constexpr const char* kScene = "MiniGameClassification";
constexpr const char* kTutorialKey = "ClassificationTut";
// The item floats this many pixels above the finger.
const Vec2 kFloat{0, 30};
// Along the tray the items rest on, a held item stays below every area.
constexpr float kTrayLane = 104;

class ClassificationTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DefineSceneFromFile(kScene);
    }

    void OpenGame(unsigned seed, bool tutorialSeen = true) {
        if (tutorialSeen) Prefs::SetInt(kTutorialKey, 1);
        Random::Seed(seed);
        NextGame();
    }
    // Loads the scene again; its items start one frame after the manager has shown their set.
    void NextGame() {
        Open(kScene);
        Frames(1);
    }
    // Opens games until one plays `mode` (each new game differs from the last, so this is quick).
    void OpenInMode(int mode) {
        for (unsigned seed = 1; seed < 20; ++seed) {
            OpenGame(seed);
            if (ClassificationSceneManager::modeRand == mode) {
                audio->ClearPlayed();
                return;
            }
        }
        FAIL() << "no game drew mode " << mode;
    }

    static ClassificationSceneManager& Manager() { return Object("Classification").Require<ClassificationSceneManager>(); }
    static SceneObject& ActiveSet(const std::vector<Ref<SceneObject>>& sets) {
        for (const auto& s : sets)
            if (s->activeSelf()) return *s;
        throw SceneError("no set is active");
    }
    static std::vector<SceneObject*> Children(SceneObject& parent) {
        std::vector<SceneObject*> out;
        for (auto& c : parent.transform().children())
            if (!c->destroyed()) out.push_back(c.get());
        return out;
    }
    static std::vector<SceneObject*> Items() { return Children(ActiveSet(Manager().itemSets)); }
    static std::vector<SceneObject*> Areas() { return Children(ActiveSet(Manager().targetSets)); }
    static SceneObject& ItemTagged(const std::string& tag, int nth = 0) {
        for (SceneObject* item : Items())
            if (item->CompareTag(tag) && nth-- == 0) return *item;
        throw SceneError("no item tagged " + tag);
    }
    // The first area that accepts `tag` (or, with `accepting` false, one that does not) and still reacts.
    static SceneObject& AreaFor(const std::string& tag, bool accepting = true) {
        for (SceneObject* area : Areas()) {
            const auto* box = area->GetComponent<BoxCollider2D>();
            if (box && box->enabled() && area->CompareTag(tag) == accepting) return *area;
        }
        throw SceneError("no open area for " + tag);
    }
    static ClassificationDragController& Drag(SceneObject& item) { return item.Require<ClassificationDragController>(); }

    // The finger point that holds the item (it floats above the finger) over the middle of an area.
    static Vec2 PointOver(SceneObject& area) {
        return Camera::main()->WorldToScreenPoint(area.Require<BoxCollider2D>().bounds().center()) - kFloat;
    }

    void Press(SceneObject& item) {
        finger = ScreenPointOf(item);
        Input::QueuePointer(Input::PointerAction::Down, finger);
        Frames(1);
    }
    // Moves the finger straight there and holds it until the item has caught up.
    void MoveTo(Vec2 to) {
        finger = to;
        Input::QueuePointer(Input::PointerAction::Move, to);
        Frames(40);
    }
    // Carries the held item along the tray, below every area, and then straight up to `to`, so
    // that it passes over no other area on the way.
    void CarryTo(Vec2 to) {
        MoveTo({finger.x, kTrayLane});
        MoveTo({to.x, kTrayLane});
        MoveTo(to);
    }
    void Release() {
        Input::QueuePointer(Input::PointerAction::Up, finger);
        Frames(1);
    }
    void DragTo(SceneObject& item, Vec2 to) {
        Press(item);
        CarryTo(to);
        Release();
    }
    Vec2 finger;
    static bool Placed(SceneObject& item) { return !Drag(item).enabled(); }
    static Vec3 RestingPoint(SceneObject& item) {
        const Vec3 s = Drag(item).startPosition;
        return {s.x, s.y, 10};
    }
};

TEST_F(ClassificationTest, GamesInARowNeverRepeatAModeAcrossSceneLoads) {
    OpenGame(5);
    std::set<int> modes, sets;
    int previous = ClassificationSceneManager::modeRand;
    for (int game = 0; game < 16; ++game) {
        SCOPED_TRACE(game);
        if (game > 0) NextGame();
        const int mode = ClassificationSceneManager::modeRand;
        if (game > 0) {
            EXPECT_NE(mode, previous);
        }
        EXPECT_EQ(GlobalVariables::lastClassModeRand, mode);
        ClassificationSceneManager& m = Manager();
        ASSERT_GE(mode, 0);
        ASSERT_LE(mode, 2);
        ASSERT_GE(m.setRand, 0);
        ASSERT_LE(m.setRand, 2);
        for (int i = 0; i < ClassificationSceneManager::kModeCount; ++i) {
            EXPECT_EQ(m.targetSets[i]->activeSelf(), i == mode);
            EXPECT_EQ(m.itemSets[i]->activeSelf(), i == m.setRand);
        }
        EXPECT_EQ(ClassificationSceneManager::gameOverCounter, static_cast<int>(Items().size()));
        for (SceneObject* item : Items()) EXPECT_EQ(item->Require<Image>().sprite->name(), Drag(*item).sprites[mode]->name());
        modes.insert(mode);
        sets.insert(m.setRand);
        previous = mode;
    }
    EXPECT_EQ(modes.size(), 3u);
    EXPECT_EQ(sets.size(), 3u);
}

class FirstModeTest : public ClassificationTest, public ::testing::WithParamInterface<int> {};

TEST_P(FirstModeTest, TheFirstGameAvoidsTheModeLastPlayed) {
    std::set<int> drawn;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        GlobalVariables::lastClassModeRand = GetParam();
        OpenGame(seed);
        EXPECT_NE(ClassificationSceneManager::modeRand, GetParam()) << "seed " << seed;
        drawn.insert(ClassificationSceneManager::modeRand);
    }
    EXPECT_EQ(drawn.size(), GetParam() == 70 ? 3u : 2u);
}

// 70: a fresh start, when any mode may come.
INSTANTIATE_TEST_SUITE_P(LastMode, FirstModeTest, ::testing::Values(0, 1, 2, 70));

// Where a fruit is carried in the kitchen: the fruit bowl, the fridge, the bread basket beside
// the bowl, over both bowl and basket at once, or up the gap beside the fridge to the empty wall.
enum class Spot { Bowl, Fridge, Basket, BowlAndBasket, Wall };

struct DropCase {
    const char* name;
    std::vector<Spot> via;  // where the item is carried before the release
    Spot release;
    bool placed;
    bool failSound;
};

// The kitchen, where the gaps between the areas let a held item be steered round them.
class KitchenTest : public ClassificationTest {
protected:
    void SetUp() override {
        ClassificationTest::SetUp();
        OpenInMode(0);
    }
    static constexpr const char* kKitchen = "Canvas/Targets/Kitchen/";
    static Vec2 Over(const char* area) { return PointOver(Object(std::string(kKitchen) + area)); }
    // The bowl, the basket and the spot over both stand in one row: the item moves along it
    // directly; anything else goes by the tray, and the wall by the gap beside the fridge.
    void GoTo(Spot spot) {
        const bool fromRow = current == Spot::Bowl || current == Spot::Basket || current == Spot::BowlAndBasket;
        const bool toRow = spot == Spot::Bowl || spot == Spot::Basket || spot == Spot::BowlAndBasket;
        if (current == Spot::Wall) MoveTo({GapX(), kWallY});
        // Picked up from the tray: the first move goes by the tray.
        if (!current) current = Spot::Fridge;
        if (fromRow && toRow) MoveTo(Point(spot));
        else if (spot == Spot::Wall) {
            CarryTo({GapX(), kWallY});
            MoveTo(Point(spot));
        } else {
            CarryTo(Point(spot));
        }
        current = spot;
    }
    static Vec2 Point(Spot spot) {
        switch (spot) {
            case Spot::Bowl: return Over("FruitBowl");
            case Spot::Fridge: return Over("Fridge");
            case Spot::Basket: return Over("BreadBasket");
            case Spot::BowlAndBasket: return (Over("FruitBowl") + Over("BreadBasket")) * 0.5f;
            case Spot::Wall: return {700, kWallY};
        }
        return {};
    }
    // The middle of the gap between the fridge and the bowl, wider than a held item.
    static float GapX() {
        const float fridge = Object(std::string(kKitchen) + "Fridge").Require<BoxCollider2D>().bounds().max.x;
        const float bowl = Object(std::string(kKitchen) + "FruitBowl").Require<BoxCollider2D>().bounds().min.x;
        return Camera::main()->WorldToScreenPoint(Vec2{(fridge + bowl) * 0.5f, 0}).x;
    }
    static constexpr float kWallY = 620;
    std::optional<Spot> current;  // none: on the tray
    void Press(SceneObject& item) {
        ClassificationTest::Press(item);
        current.reset();
    }
};

class DropTest : public KitchenTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, PlacesOnlyOverItsOwnAreaAndFailsAfterTouchingAnother) {
    const DropCase& c = GetParam();
    SceneObject& fruit = ItemTagged("Red");
    const int left = ClassificationSceneManager::gameOverCounter;
    Press(fruit);
    for (Spot s : c.via) GoTo(s);
    GoTo(c.release);
    if (c.release == Spot::BowlAndBasket) {
        ASSERT_TRUE(Drag(fruit).rightSpot && Drag(fruit).wrongSpot);
    }
    Release();

    EXPECT_EQ(Placed(fruit), c.placed);
    EXPECT_EQ(Played("ItemDrop"), c.placed);
    EXPECT_EQ(Played("FailSound"), c.failSound);
    EXPECT_EQ(ClassificationSceneManager::gameOverCounter, left - (c.placed ? 1 : 0));
    if (c.placed) {
        EXPECT_EQ(fruit.transform().parent(), &Object(std::string(kKitchen) + "FruitBowl").transform());
        EXPECT_TRUE(Log::Captured("Item je na pravom mestu!"));
    } else {
        Seconds(2);
        EXPECT_EQ(fruit.transform().localPosition(), RestingPoint(fruit));
        EXPECT_EQ(fruit.transform().localScale(), Vec3::One());
        EXPECT_FALSE(Drag(fruit).returningToStartPosition);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropTest,
    ::testing::Values(DropCase{"OnItsOwnArea", {}, Spot::Bowl, true, false},
                      DropCase{"OverItsOwnAndAnotherArea", {}, Spot::BowlAndBasket, true, false},
                      DropCase{"OnAnotherArea", {}, Spot::Fridge, false, true},
                      DropCase{"OnTheAreaNextToItsOwn", {Spot::Bowl, Spot::BowlAndBasket}, Spot::Basket, false, true},
                      DropCase{"InEmptySpace", {}, Spot::Wall, false, false},
                      DropCase{"InEmptySpaceAfterCrossingAnotherArea", {Spot::Fridge}, Spot::Wall, false, true},
                      DropCase{"InEmptySpaceAfterLeavingItsOwnArea", {Spot::Fridge, Spot::Bowl}, Spot::Wall, false, false},
                      DropCase{"OnItsOwnAreaAfterCrossingAnother", {Spot::Fridge}, Spot::Bowl, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitchenTest, TheFailSoundRepeatsUntilTheItemHasBeenInAndOutOfItsOwnArea) {
    SceneObject& fruit = ItemTagged("Red");
    Press(fruit);
    GoTo(Spot::Fridge);
    GoTo(Spot::Wall);
    Release();
    EXPECT_EQ(PlayCount("FailSound"), 1);
    Seconds(2);

    Press(fruit);
    GoTo(Spot::Wall);
    Release();
    EXPECT_EQ(PlayCount("FailSound"), 2);
    Seconds(2);

    Press(fruit);
    GoTo(Spot::Bowl);
    EXPECT_TRUE(Log::Captured("Entered right area"));
    GoTo(Spot::Wall);
    EXPECT_TRUE(Log::Captured("Exited right area"));
    Release();
    EXPECT_EQ(PlayCount("FailSound"), 2);
    EXPECT_FALSE(Placed(fruit));
}

TEST_F(ClassificationTest, PassingOverAnotherItemIsNoDrop) {
    OpenInMode(2);
    SceneObject& item = ItemTagged("Blue");
    SceneObject& sameKind = ItemTagged("Blue", 1);
    DragTo(item, ScreenPointOf(sameKind));
    EXPECT_FALSE(Placed(item));
    EXPECT_FALSE(Played("FailSound"));
    EXPECT_FALSE(Drag(item).target);
}

struct PlacementCase {
    int mode;
    const char* tag;
    Vec3 local;   // where the item comes to stand in its area
    bool stays;   // else it shrinks away
};

class PlacementTest : public ClassificationTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, ACorrectDropGoesIntoTheAreaTheModesWay) {
    const PlacementCase& c = GetParam();
    OpenInMode(c.mode);
    SceneObject& item = ItemTagged(c.tag);
    SceneObject& area = AreaFor(c.tag);
    const Ref<SceneObject> placed(&item);
    DragTo(item, PointOver(area));

    ASSERT_EQ(item.transform().parent(), &area.transform());
    EXPECT_EQ(item.transform().localPosition(), c.local);
    EXPECT_TRUE(Placed(item));
    EXPECT_EQ(item.Require<CircleCollider2D>().enabled(), !c.stays);
    EXPECT_EQ(area.Require<BoxCollider2D>().enabled(), !c.stays);
    // Going to the background and back leaves a placed item as it is.
    const Vec3 scale = item.transform().localScale();
    Engine::ApplicationPause(true);
    Engine::ApplicationPause(false);
    EXPECT_EQ(item.transform().localScale(), scale);

    Seconds(0.1f);
    ASSERT_TRUE(placed);
    EXPECT_EQ(item.transform().localScale().x < 1, !c.stays);
    Seconds(0.5f);
    EXPECT_EQ(static_cast<bool>(placed), c.stays);
    if (c.stays) {
        EXPECT_EQ(item.transform().localScale(), Vec3::One());
        EXPECT_EQ(item.transform().localPosition(), c.local);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PlacementTest,
                         ::testing::Values(PlacementCase{0, "Blue", {0, -30, 0}, false},  // the fridge's box sits low
                                           PlacementCase{1, "Red", {0, 0, 0}, true},
                                           PlacementCase{2, "Yellow", {0, 60, 0}, false}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

TEST_F(ClassificationTest, AFilledShelfSpotTakesNoSecondItem) {
    OpenInMode(1);
    SceneObject& first = ItemTagged("Blue");
    SceneObject& second = ItemTagged("Blue", 1);
    // The lower spot: the way up to the upper one passes it.
    SceneObject& spot = Object("Canvas/Targets/ColourShelves/BlueBottom");
    DragTo(first, PointOver(spot));
    ASSERT_TRUE(Placed(first));
    Log::TakeCaptured();

    DragTo(second, PointOver(spot));
    EXPECT_FALSE(Placed(second));
    EXPECT_FALSE(Log::Captured("Entered right area"));
    EXPECT_FALSE(Played("FailSound"));
    EXPECT_EQ(second.transform().parent(), &ActiveSet(Manager().itemSets).transform()) << "back in its set";
    Seconds(2);

    SceneObject& other = AreaFor("Blue");
    ASSERT_NE(&other, &spot);
    DragTo(second, PointOver(other));
    EXPECT_TRUE(Placed(second));
    EXPECT_EQ(second.transform().parent(), &other.transform());
}

TEST_F(KitchenTest, GoingToTheBackgroundWhileHoldingSendsTheItemHomeUnplaced) {
    SceneObject& item = ItemTagged("Red");
    Press(item);
    GoTo(Spot::Bowl);
    ASSERT_TRUE(Drag(item).rightSpot);

    Engine::ApplicationPause(true);
    EXPECT_FALSE(Drag(item).isHoldingItem);
    EXPECT_TRUE(Drag(item).returningToStartPosition);
    EXPECT_EQ(item.transform().localScale(), Vec3::One());
    Engine::ApplicationPause(false);
    Release();

    EXPECT_FALSE(Placed(item));
    EXPECT_FALSE(Played("ItemDrop"));
    Seconds(2);
    EXPECT_EQ(item.transform().localPosition(), RestingPoint(item));
    EXPECT_EQ(ClassificationSceneManager::gameOverCounter, static_cast<int>(Items().size()));
}

struct StarsCase {
    int seconds;
    int stars;  // -1: no change
};

class StarsTest : public ClassificationTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(StarsTest, TheLastItemStopsTheClockAndShowsTheWinScreen) {
    OpenGame(3);
    ClassificationSceneManager::gameOverCounter = 2;
    AnimationEvents::starsToPlay = -1;
    StopwatchScript::finishTime = GetParam().seconds;
    ClassificationSceneManager::IsGameOver();
    EXPECT_FALSE(StopwatchScript::stopTimer);
    EXPECT_FALSE(Log::Captured("Igra je zavrsena!!!"));

    ClassificationSceneManager::IsGameOver();
    EXPECT_TRUE(Log::Captured("Igra je zavrsena!!!"));
    EXPECT_TRUE(StopwatchScript::stopTimer);
    EXPECT_TRUE(GlobalVariables::miniGameIsOver);
    EXPECT_EQ(AnimationEvents::starsToPlay, GetParam().stars);
    Seconds(0.4f);
    EXPECT_FALSE(Active("Canvas/WinHolder"));
    Seconds(0.2f);
    ASSERT_TRUE(Active("Canvas/WinHolder"));
    EXPECT_EQ(Object("Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText").Require<Text>().text,
              "Congratulations!\nYou got every item back to it's place");
    StopwatchScript::stopTimer = false;
}

INSTANTIATE_TEST_SUITE_P(Seconds, StarsTest,
                         ::testing::Values(StarsCase{0, 3}, StarsCase{29, 3}, StarsCase{30, 2}, StarsCase{59, 2},
                                           StarsCase{60, -1}, StarsCase{200, -1}),
                         [](const auto& info) { return std::to_string(info.param.seconds) + "s"; });

struct TutorialCase {
    const char* name;
    bool seenBefore;
};

class TutorialTest : public ClassificationTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialTest, ShowsOnTheFirstVisitOnly) {
    OpenGame(2, GetParam().seenBefore);
    Seconds(0.5f);
    EXPECT_EQ(Active("Canvas/PopUps/PopUpTutorial"), !GetParam().seenBefore);
    EXPECT_TRUE(Manager().tutorialWatched);
    EXPECT_EQ(Prefs::GetInt(kTutorialKey), 1);
    NextGame();
    Seconds(0.5f);
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpTutorial"));
}

INSTANTIATE_TEST_SUITE_P(Visits, TutorialTest,
                         ::testing::Values(TutorialCase{"FirstVisit", false}, TutorialCase{"SeenBefore", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace md::test
