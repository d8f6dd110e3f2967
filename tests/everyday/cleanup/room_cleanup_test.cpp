// SPDX-License-Identifier: MIT
// The room clean-up game on a small room built in code: tools rubbing spots of their own and of
// other kinds, kinds that finish and lock their tool, trash into and beside the bin, the end of
// the game with its stars, the rubbing sound, pause (which covers what is held), and the
// first-visit tutorial.

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/everyday/cleanup/RoomCleanUpDrag.h"
#include "games/everyday/cleanup/RoomCleanUpTutorial.h"
#include "games/fruitslice/StopwatchScript.h"
#include "minigame/OverlayOrder.h"
#include "tests/shell/GameTest.h"

namespace md::test {
namespace {

// The order matters: a kind's index here is also the index of its button under ButtonsHolder,
// which is what Marked() and RubCase::markedButton count by. The names also serve as tool names
// and as the tags shared by a tool and its spots.
constexpr const char* kKinds[] = {"Dust", "WallDamage", "WallFilth", "FloorWater"};
constexpr float kFadeRate = 0.05f;  // 20 frames of rubbing clean a spot

// Fixture for the room. SetUp registers the scene, OpenRoom loads it, and the pointer helpers then
// play it by queueing input and running frames. Checks read the live objects and the static
// counters of RoomCleanUpDrag.
class RoomCleanUpTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // These two are static, so a finished game in one test would otherwise leave its stopped
        // clock and its time to the next.
        StopwatchScript::stopTimer = false;
        StopwatchScript::finishTime = 0;
        DefineScene("MiniGameCleanUp", [] { BuildRoom(); });
    }

    // Makes a square picture centred on an anchored position in its parent. The Image stays a
    // pointer target unless the caller turns that off, as is done for the bin.
    static SceneObject& Picture(const std::string& name, Transform& parent, Vec2 at, float size) {
        SceneObject& o = SceneObject::Create(name, parent);
        o.transform().EnsureRect();
        o.transform().SetAnchoredPosition(at);
        o.transform().SetSizeDelta({size, size});
        o.AddComponent<Image>();
        return o;
    }
    // A layer over the whole canvas.
    static Transform& Holder(const std::string& name, Transform& parent, Vec2 at = {0, 0}) {
        Transform& t = SceneObject::Create(name, parent).transform();
        t.EnsureRect();
        // Anchors on opposite corners with a zero size delta make the layer as large as its
        // parent, so children anchored in it count from the parent's middle. A non-zero `at`
        // shifts the whole layer, which is how each piece of trash gets its own place.
        t.SetAnchors({0, 0}, {1, 1});
        t.SetSizeDelta({0, 0});
        t.SetAnchoredPosition(at);
        return t;
    }
    static void Trigger(SceneObject& o, float size) {
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize({size, size});
        box.SetTrigger(true);
    }
    // Tools and trash share one component and these settings; BuildRoom adds the sprite list to
    // the trash alone. Tests that need a slower fade overwrite fadeRate on a single tool after the
    // room is open.
    static RoomCleanUpDrag& Draggable(SceneObject& o) {
        auto& drag = o.AddComponent<RoomCleanUpDrag>();
        drag.draggingSpeed = 12;
        drag.returnToStartPosition = true;
        drag.scaleWhenGrabbed = true;
        drag.scaleVector = {1.2f, 1.2f, 1};
        drag.fadeRate = kFadeRate;
        return drag;
    }

    // Six spots in a row across the wall, the four tools below them, the bin in the middle and
    // five pieces of trash along the top, away from every way a tool takes to its spots.
    static void BuildRoom() {
        EnsurePersistentObjects();
        MainCamera();
        Transform& canvas = FromTemplate("MiniGameCanvas").transform();

        Transform& buttons = Holder("ButtonsHolder", canvas);
        for (int k = 0; k < 4; ++k) {
            SceneObject& button = Picture(std::string("Button") + kKinds[k], buttons, {-450.0f + 300 * k, -330}, 60);
            Picture("Icon", button.transform(), {0, 0}, 40);
            // Tick and Sparkle become children 1 and 2, after Icon at 0. Marked() reads them by
            // index, so a new child must not go in front of them.
            for (const char* mark : {"Tick", "Sparkle"}) Picture(mark, button.transform(), {20, 20}, 30).SetActive(false);
        }

        Transform& room = Holder("Room", canvas);
        // Each pair is an object name and the tag of the kind that cleans it. Dust and WallDamage
        // have two spots and the others one, which gives the starting counters of 2 and the 6
        // spots among the 11 targets.
        const char* spots[][2] = {{"Dust1", "Dust"},           {"Dust2", "Dust"},           {"WallDamage1", "WallDamage"},
                                  {"WallDamage2", "WallDamage"}, {"WallFilth", "WallFilth"}, {"FloorWater", "FloorWater"}};
        for (int i = 0; i < 6; ++i) {
            SceneObject& spot = Picture(spots[i][0], room, {-500.0f + 200 * i, 150}, 100);
            spot.SetTag(spots[i][1]);
            Trigger(spot, 100);
            // Clean must stay the first child of its spot, because the helper Clean() looks at
            // child 0. It starts hidden and shows once the spot is rubbed away.
            Picture("Clean", spot.transform(), {0, 0}, 60).SetActive(false);
        }

        Transform& tools = Holder("Tools", canvas);
        for (int k = 0; k < 4; ++k) {
            SceneObject& tool = Picture(kKinds[k], tools, {-450.0f + 300 * k, -250}, 90);
            tool.SetTag(kKinds[k]);
            Trigger(tool, 90);
            Draggable(tool);
        }

        SceneObject& bin = Picture("Bin", canvas, {0, -100}, 120);
        bin.SetTag("Basket");
        // The bin takes no pointer hits of its own, so it cannot catch a press meant for something
        // lying over it. Its trigger collider is still there for dropped trash.
        bin.Require<Image>().raycastTarget = false;
        Trigger(bin, 120);

        Transform& floor = Holder("Floor", canvas);
        for (int i = 0; i < 5; ++i) {
            // Places stand 200 units apart, from -400 to 400. The trash sits at the middle of its
            // place, so the random scatter can be checked as a local position whatever the place.
            Transform& place = Holder("Place" + std::to_string(i), floor, {-400.0f + 200 * i, 320});
            SceneObject& trash = Picture("Trash", place, {0, 0}, 60);
            // Trash carries the same tag as the bin, so the tag alone does not tell them apart.
            // The case OnAnotherPieceIsNoBin drops one piece onto another for this reason.
            trash.SetTag("Basket");
            Trigger(trash, 60);
            Draggable(trash).sprites = {SpriteLibrary::Find("circle"), SpriteLibrary::Find("ring"),
                                        SpriteLibrary::Find("star_shape")};
        }

        // Comes after the canvas has been made from its template, since the popup it refers to is
        // looked up by path under that canvas.
        SceneObject::Create("Tutorial").AddComponent<TutorialScript>().tutorial =
            Ref<SceneObject>(&Object("Canvas/PopUps/PopUpTutorial"));
    }

    // The order counts: the seen key and the seed must be set before the scene opens, because the
    // tutorial and the scatter use them then. Sounds are cleared afterwards, so that Played()
    // tells of the test's own actions. With tutorialSeen false the stored key is left as the test
    // set it.
    void OpenRoom(bool tutorialSeen = true, unsigned seed = 3) {
        if (tutorialSeen) Prefs::SetInt("CleanUpTut", 1);
        Random::Seed(seed);
        Open("MiniGameCleanUp");
        audio->ClearPlayed();
    }

    // This path holds while the tool is in its rack. A held object hangs directly under the
    // canvas, so tests take their reference before the finger goes down and keep it.
    static SceneObject& Tool(const std::string& kind) { return Object("Canvas/Tools/" + kind); }
    static SceneObject& Spot(const std::string& name) { return Object("Canvas/Room/" + name); }
    static SceneObject& Trash(int i) { return Object("Canvas/Floor/Place" + std::to_string(i) + "/Trash"); }
    static RoomCleanUpDrag& Drag(SceneObject& o) { return o.Require<RoomCleanUpDrag>(); }
    static float Alpha(SceneObject& spot) { return spot.Require<Image>().color->a; }
    static bool Clean(SceneObject& spot) { return spot.transform().GetChild(0).gameObject().activeSelf(); }
    // True when both the tick and the sparkle show. A false result means at least one of them is
    // hidden, not necessarily both.
    static bool Marked(int button) {
        Transform& b = Object("Canvas/ButtonsHolder").transform().GetChild(button);
        return b.GetChild(1).gameObject().activeSelf() && b.GetChild(2).gameObject().activeSelf();
    }
    static bool Rubbing() { return SoundManager::Instance().rubbing->isPlaying(); }
    static bool CatchesPointer(SceneObject& o) { return o.Require<Image>().raycastTarget; }

    // A finger goes down on the object and moves to `to`, where it stays for `frames` frames.
    static void Hold(SceneObject& o, Vec2 to, int frames) {
        // The press gets a frame of its own, so the object is picked up before the finger jumps to
        // the target. The finger stays down afterwards, and the caller has to Lift() it. The
        // object needs part of `frames` to travel, so less than the whole count is spent at the
        // target.
        Input::QueuePointer(Input::PointerAction::Down, ScreenPointOf(o));
        Frames(1);
        MoveTo(to, frames);
    }
    static void MoveTo(Vec2 to, int frames) {
        Input::QueuePointer(Input::PointerAction::Move, to);
        Frames(frames);
    }
    static void Lift(Vec2 at) {
        Input::QueuePointer(Input::PointerAction::Up, at);
        Frames(1);
    }
    // Holds the object over `where` until it has long settled there, then lets go.
    static void DropOn(SceneObject& o, SceneObject& where) {
        const Vec2 at = ScreenPointOf(where);
        Hold(o, at, 60);
        Lift(at);
    }
    static Vec2 Away() { return {640, 420}; }  // the wall between the spots and the bin
    // Counts the lines that begin with the prefix, which must match the logged text letter for
    // letter. Taking the captured lines also empties the log, so a second call counts just what
    // came in between.
    int FinishedLogs() const {
        int n = 0;
        for (const auto& line : Log::TakeCaptured()) n += line.rfind("Fnished : ", 0) == 0;
        return n;
    }
};

TEST_F(RoomCleanUpTest, EveryPieceStartsTheSharedCountsAfresh) {
    // Leftovers of an earlier game, all different from the expected values, so the checks below
    // fail unless opening the room resets each counter.
    RoomCleanUpDrag::itemsFinished = 7;
    RoomCleanUpDrag::dustCounter = 0;
    RoomCleanUpDrag::wallCounter = 5;
    RoomCleanUpDrag::numOfTargets = 3;
    OpenRoom();
    EXPECT_EQ(RoomCleanUpDrag::itemsFinished, 0);
    EXPECT_EQ(RoomCleanUpDrag::dustCounter, 2);
    EXPECT_EQ(RoomCleanUpDrag::wallCounter, 2);
    // Six spots and five pieces of trash make 11.
    EXPECT_EQ(RoomCleanUpDrag::numOfTargets, 11);
    EXPECT_EQ(Drag(Tool("Dust")).buttonsHolder.get(), &Object("Canvas/ButtonsHolder"));
}

// One tool held on one spot. markedButton is an index into kKinds, and toolLetGo is true where the
// spot was the last of its kind, so the game itself ends the hold.
struct RubCase {
    const char* name;
    const char* tool;
    const char* spot;
    bool cleans;
    int markedButton;  // -1: no kind finished
    bool toolLetGo;    // released and locked by its finished kind
};

class RubTest : public RoomCleanUpTest, public ::testing::WithParamInterface<RubCase> {};

TEST_P(RubTest, HoldingAToolOnASpot) {
    const RubCase& c = GetParam();
    OpenRoom();
    SceneObject& tool = Tool(c.tool);
    SceneObject& spot = Spot(c.spot);
    // The fade takes 20 of these 60 frames, which leaves 40 for the way there and for any wrong
    // second count to show up.
    Hold(tool, ScreenPointOf(spot), 60);

    EXPECT_EQ(Clean(spot), c.cleans);
    EXPECT_EQ(Alpha(spot) <= 0, c.cleans);
    // A cleaned spot's collider stops being a trigger; one rubbed by the wrong tool keeps its
    // trigger.
    EXPECT_EQ(spot.Require<BoxCollider2D>().isTrigger(), !c.cleans);
    EXPECT_EQ(Played("ItemDone"), c.cleans);
    EXPECT_EQ(RoomCleanUpDrag::itemsFinished, c.cleans ? 1 : 0);
    // With markedButton at -1 no index matches, so all four buttons must be unmarked.
    for (int b = 0; b < 4; ++b) EXPECT_EQ(Marked(b), b == c.markedButton) << "button " << b;
    EXPECT_EQ(Drag(tool).isHoldingItem, !c.toolLetGo);
    EXPECT_EQ(CatchesPointer(tool), !c.toolLetGo);
    // Silent in both outcomes: the wrong spot gives no rubbing sound, and a finished spot has
    // ended it, even with the tool still held there.
    EXPECT_FALSE(Rubbing());
    if (!c.cleans) {
        EXPECT_EQ(Alpha(spot), 1.0f);
    }

    // The finger lifts later: a let-go tool counts nothing again and goes home either way.
    const int finishedBefore = RoomCleanUpDrag::itemsFinished;
    Lift(ScreenPointOf(spot));
    // Leaves time for the way home. The flag checked below clears on arrival, while the parent is
    // the rack again.
    Seconds(2);
    EXPECT_EQ(RoomCleanUpDrag::itemsFinished, finishedBefore);
    EXPECT_EQ(tool.transform().parent(), &Object("Canvas/Tools").transform());
    EXPECT_FALSE(Drag(tool).returningToStartPosition);
}

// Dust starts with its first spot and WallDamage with its second, so neither spot of a pair is
// tied to being cleaned first. WallFilth and FloorWater have a single spot, so one rub finishes
// the kind and marks button 2 or 3.
INSTANTIATE_TEST_SUITE_P(
    Spots, RubTest,
    ::testing::Values(RubCase{"AnotherKindDoesNothing", "Dust", "WallFilth", false, -1, false},
                      RubCase{"WallDamageOnFloorWaterDoesNothing", "WallDamage", "FloorWater", false, -1, false},
                      RubCase{"FirstDustLeavesTheDusterUsable", "Dust", "Dust1", true, -1, false},
                      RubCase{"FirstWallDamageLeavesTheToolUsable", "WallDamage", "WallDamage2", true, -1, false},
                      RubCase{"WallFilthFinishesItsKindAtOnce", "WallFilth", "WallFilth", true, 2, true},
                      RubCase{"FloorWaterFinishesItsKindAtOnce", "FloorWater", "FloorWater", true, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomCleanUpTest, TheSecondDustSpotMarksButtonZeroAndLocksTheDuster) {
    OpenRoom();
    SceneObject& duster = Tool("Dust");
    DropOn(duster, Spot("Dust1"));
    // Held on the spot it has just cleaned, the duster cleans nothing twice.
    EXPECT_EQ(RoomCleanUpDrag::itemsFinished, 1);
    // The duster must be home before the next press, which aims at wherever it is at that moment.
    Seconds(2);
    Hold(duster, ScreenPointOf(Spot("Dust2")), 60);

    EXPECT_TRUE(Clean(Spot("Dust2")));
    // The counter went from 2 to 1 with Dust1 and reaches 0 here, which is what marks the button
    // and releases the tool while the finger is still down.
    EXPECT_EQ(RoomCleanUpDrag::dustCounter, 0);
    EXPECT_EQ(RoomCleanUpDrag::itemsFinished, 2);
    EXPECT_TRUE(Marked(0));
    EXPECT_FALSE(Drag(duster).isHoldingItem);
    EXPECT_FALSE(CatchesPointer(duster));
    Lift(ScreenPointOf(Spot("Dust2")));
    Seconds(2);

    // Locked: a press on it is no pick-up.
    audio->ClearPlayed();
    Hold(duster, Away(), 10);
    EXPECT_FALSE(Drag(duster).isHoldingItem);
    EXPECT_FALSE(Played("ItemPick"));
    Lift(Away());
}

TEST_F(RoomCleanUpTest, LeavingTheSpotStopsRubbingAndComingBackGoesOnFromWhereItWas) {
    OpenRoom();
    SceneObject& sponge = Tool("WallFilth");
    // At 0.01 a frame a full fade takes 100 frames. The holds and moves below come to about 95, so
    // the spot cannot be finished midway even if each of those frames rubbed it.
    Drag(sponge).fadeRate = 0.01f;
    SceneObject& spot = Spot("WallFilth");
    const Vec2 on = ScreenPointOf(spot);
    Hold(sponge, on, 30);
    ASSERT_LT(Alpha(spot), 1.0f);
    EXPECT_TRUE(Rubbing());
    const float before = Alpha(spot);
    Frames(5);
    // Five frames at 0.01 each take off 0.05.
    EXPECT_NEAR(Alpha(spot), before - 0.05f, 1e-4f);  // one fade step a frame, visible as it goes

    MoveTo(Away(), 30);
    EXPECT_FALSE(Rubbing());
    EXPECT_FALSE(Drag(sponge).rightSpot);
    const float left = Alpha(spot);
    Frames(30);
    // Exact equality is meant: no fade step at all may happen while the sponge is away.
    EXPECT_EQ(Alpha(spot), left);

    MoveTo(on, 30);
    EXPECT_TRUE(Rubbing());
    EXPECT_LT(Alpha(spot), left);
    EXPECT_GT(Alpha(spot), 0.0f);

    // Let go half rubbed: the sound stops and the spot stays as it is.
    Lift(on);
    EXPECT_FALSE(Rubbing());
    const float halfDone = Alpha(spot);
    Seconds(2);
    EXPECT_EQ(Alpha(spot), halfDone);
    EXPECT_FALSE(Clean(spot));
}

TEST_F(RoomCleanUpTest, PausingTheGameSilencesTheRubbingAndTheSpotWaits) {
    OpenRoom();
    SceneObject& duster = Tool("Dust");
    // Slow enough that 30 frames take off at most about 0.3, so there is still something to rub
    // after the pause.
    Drag(duster).fadeRate = 0.01f;
    SceneObject& spot = Spot("Dust2");
    Hold(duster, ScreenPointOf(spot), 30);
    ASSERT_TRUE(Rubbing());

    MenuManager::OfCanvas().PauseGame();
    Frames(2);
    EXPECT_FALSE(Rubbing());
    const float paused = Alpha(spot);
    Frames(30);
    EXPECT_EQ(Alpha(spot), paused);

    // The finger has stayed down throughout, so rubbing has to go on without a new press.
    MenuManager::OfCanvas().UnpauseGame();
    Frames(2);
    EXPECT_TRUE(Rubbing());
    EXPECT_LT(Alpha(spot), paused);
    Lift(ScreenPointOf(spot));
}

TEST_F(RoomCleanUpTest, WhatTheFingerHoldsStaysUnderThePausePopupAndTheOtherOverlays) {
    OpenRoom();
    const OverlayOrder& overlays = Object("Canvas").Require<OverlayOrder>();
    // A tool and a piece of trash are both tried, since each leaves its own holder for the canvas
    // when picked up. The pointers are taken here, while the paths still lead to them.
    for (SceneObject* held : {&Tool("Dust"), &Trash(0)}) {
        SCOPED_TRACE(held->name());
        Hold(*held, Away(), 5);
        MenuManager::OfCanvas().PauseGame();
        Frames(2);
        ASSERT_TRUE(Active("Canvas/PopUps/PopUpPause"));
        ASSERT_TRUE(Drag(*held).isHoldingItem);
        // The canvas draws its children in order: every overlay after the held picture covers it.
        ASSERT_EQ(held->transform().parent(), &Object("Canvas").transform());
        for (const Ref<SceneObject>& overlay : overlays.onTop)
            EXPECT_LT(held->transform().siblingIndex(), overlay->transform().siblingIndex()) << overlay->name();
        MenuManager::OfCanvas().UnpauseGame();
        Lift(Away());
        // Lets the first object get home before the second is picked up.
        Seconds(2);
    }
}

TEST_F(RoomCleanUpTest, GoingToTheBackgroundLetsGoOfWhatIsHeldAndOnlyThat) {
    OpenRoom();
    SceneObject& sponge = Tool("WallFilth");
    // Eight frames are enough to reach the spot and start rubbing, but at 0.05 a frame too few to
    // finish it, so the kind is still open when the application pauses.
    Hold(sponge, ScreenPointOf(Spot("WallFilth")), 8);
    ASSERT_TRUE(Rubbing());

    Engine::ApplicationPause(true);
    // No frame runs between the pause and these checks, so the release has to happen within the
    // call itself. The parent is already the rack, while the sponge is still on its way back.
    EXPECT_FALSE(Rubbing());
    EXPECT_FALSE(Drag(sponge).isHoldingItem);
    EXPECT_TRUE(Drag(sponge).returningToStartPosition);
    EXPECT_EQ(sponge.transform().parent(), &Object("Canvas/Tools").transform());
    EXPECT_TRUE(CatchesPointer(sponge));  // not locked: its kind is not finished
    // The trash lying about is not "dropped": no fail sounds, nothing counted.
    EXPECT_FALSE(Played("FailSound"));
    // One count line means one release: the sponge's. The five pieces of trash and the other three
    // tools log none.
    EXPECT_EQ(FinishedLogs(), 1);
    Engine::ApplicationPause(false);
    EXPECT_EQ(FinishedLogs(), 0);
    Seconds(2);
    // Index 2 in the rack gives x = -450 + 300 * 2 = 150. An object that has come home rests at z
    // = 10.
    EXPECT_EQ(sponge.transform().localPosition(), Vec3(150, -250, 10));
    EXPECT_EQ(RoomCleanUpDrag::itemsFinished, 0);
}

struct TrashCase {
    const char* name;
    const char* dropOn;  // a path, or "" for the bare wall
    bool binned;
};

class TrashDropTest : public RoomCleanUpTest, public ::testing::WithParamInterface<TrashCase> {};

TEST_P(TrashDropTest, ADroppedPiece) {
    const TrashCase& c = GetParam();
    OpenRoom();
    SceneObject& trash = Trash(1);
    // Read after opening, because the scatter has moved the piece by then and it returns to that
    // point, not to the middle of its place.
    const Vec3 start = Drag(trash).startPosition;
    const Vec2 at = *c.dropOn ? ScreenPointOf(Object(c.dropOn)) : Away();
    Hold(trash, at, 60);
    Lift(at);
    Seconds(2);

    EXPECT_EQ(RoomCleanUpDrag::itemsFinished, c.binned ? 1 : 0);
    EXPECT_EQ(Played("ItemDrop"), c.binned);
    EXPECT_EQ(Played("FailSound"), !c.binned);
    // A binned piece is shrunk to nothing but not destroyed: it still goes back to its place. A
    // missed one loses the 1.2 scale it had while held.
    EXPECT_EQ(trash.transform().localScale(), c.binned ? Vec3(0, 0, 0) : Vec3::One());
    EXPECT_EQ(trash.transform().parent(), &Object("Canvas/Floor/Place1").transform());
    EXPECT_EQ(trash.transform().localPosition(), Vec3(start.x, start.y, 10));

    // Picked at where it lies again: a binned piece is gone, one on the floor is taken up again.
    audio->ClearPlayed();
    Hold(trash, Away(), 30);
    EXPECT_EQ(Drag(trash).isHoldingItem, !c.binned);
    Lift(Away());
    EXPECT_EQ(RoomCleanUpDrag::itemsFinished, c.binned ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Drops, TrashDropTest,
                         ::testing::Values(TrashCase{"IntoTheBinCountsOnceAndVanishes", "Canvas/Bin", true},
                                           TrashCase{"OnTheWallFailsAndReturns", "", false},
                                           TrashCase{"OnAnotherPieceIsNoBin", "Canvas/Floor/Place2/Trash", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomCleanUpTest, EachPieceLiesNearItsPlaceWithAPictureOfItsList) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        OpenRoom(true, seed);
        for (int i = 0; i < 5; ++i) {
            SceneObject& trash = Trash(i);
            const Vec3 p = trash.transform().localPosition();
            EXPECT_LE(std::abs(p.x), 50.0f);
            EXPECT_LE(std::abs(p.y), 50.0f);
            // The start position is recorded after the scatter; otherwise a dropped piece would
            // return to a different point from where it first lay.
            EXPECT_EQ(Drag(trash).startPosition, p);
            const auto& list = Drag(trash).sprites;
            EXPECT_NE(std::find(list.begin(), list.end(), trash.Require<Image>().sprite), list.end());
        }
    }
    // The tools keep their places and pictures.
    EXPECT_EQ(Tool("Dust").transform().localPosition(), Drag(Tool("Dust")).startPosition);
}

// The cases sit on both sides of each limit: 59 seconds give 3 stars, 60 and 119 give 2, and 120
// gives none.
struct EndCase {
    const char* name;
    int seconds;
    int stars;  // 0: no stars set
};

class GameEndTest : public RoomCleanUpTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GameEndTest, TheEleventhTargetEndsTheGame) {
    const EndCase& c = GetParam();
    OpenRoom();
    // Set after opening, which resets the count to 0. From 9, two pieces of trash make 10 and then
    // 11, so the first drop also shows that the game does not end one target early.
    RoomCleanUpDrag::itemsFinished = 9;
    StopwatchScript::finishTime = c.seconds;
    DropOn(Trash(0), Object("Canvas/Bin"));
    EXPECT_TRUE(Log::Captured("Fnished : 10 of 11"));
    EXPECT_FALSE(Log::Captured("Game Over"));
    EXPECT_FALSE(GlobalVariables::miniGameIsOver);
    Seconds(2);

    DropOn(Trash(3), Object("Canvas/Bin"));
    EXPECT_TRUE(Log::Captured("Fnished : 11 of 11"));
    EXPECT_TRUE(Log::Captured("Game Over"));
    EXPECT_TRUE(StopwatchScript::stopTimer);
    EXPECT_TRUE(GlobalVariables::miniGameIsOver);
    EXPECT_EQ(AnimationEvents::starsToPlay, c.stars);
    // The win screen follows the end of the game after a delay: still hidden one frame after the
    // drop, shown within the next 0.6 seconds.
    EXPECT_FALSE(Active("Canvas/WinHolder"));
    Seconds(0.6f);
    EXPECT_TRUE(Active("Canvas/WinHolder"));
    EXPECT_EQ(Object("Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText").Require<Text>().text,
              "Amazing!\nThank you for cleaning the room");
}

INSTANTIATE_TEST_SUITE_P(Stars, GameEndTest,
                         ::testing::Values(EndCase{"Quick", 59, 3}, EndCase{"AMinute", 60, 2}, EndCase{"Slower", 119, 2},
                                           EndCase{"TwoMinutes", 120, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomCleanUpTest, TheLastSpotOfAKindEndsTheGameAtTheReleaseItDelivers) {
    OpenRoom();
    // FloorWater has one spot, so cleaning it finishes the kind and the game lets go of the tool.
    // That release brings the count from 10 to 11 and ends the game with the finger still down.
    RoomCleanUpDrag::itemsFinished = 10;
    Hold(Tool("FloorWater"), ScreenPointOf(Spot("FloorWater")), 60);
    EXPECT_TRUE(Log::Captured("Game Over"));
    Lift(ScreenPointOf(Spot("FloorWater")));
    Seconds(1);
    EXPECT_TRUE(Active("Canvas/WinHolder"));
    // The finger lifting afterwards ends nothing a second time.
    int gameOvers = 0;
    // Asking Captured() above left the lines in the log, so this counts those of the whole test,
    // before and after the finger lifted.
    for (const auto& line : Log::TakeCaptured()) gameOvers += line == "Game Over";
    EXPECT_EQ(gameOvers, 1);
}

struct TutorialCase {
    const char* name;
    int storedKey;  // -1: absent
    bool shown;
};

class CleanUpTutorialTest : public RoomCleanUpTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(CleanUpTutorialTest, ShowsOnTheFirstVisitOnly) {
    const TutorialCase& c = GetParam();
    // Stored before the scene opens; -1 leaves the key absent, as on a first visit.
    if (c.storedKey >= 0) Prefs::SetInt("CleanUpTut", c.storedKey);
    OpenRoom(false);
    EXPECT_EQ(Active("Canvas/PopUps/PopUpTutorial"), c.shown);
    // Watched and stored as soon as the room opens, whether or not the popup was shown; closing
    // the popup is not needed.
    EXPECT_TRUE(Object("Tutorial").Require<TutorialScript>().tutorialWatched);
    EXPECT_EQ(Prefs::GetInt("CleanUpTut"), 1);

    // Back again: the key now says it was seen.
    Open("MiniGameCleanUp");
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpTutorial"));
}

// A stored 0 still shows the tutorial, so having the key is not enough; the stored 1 is the value
// that hides it.
INSTANTIATE_TEST_SUITE_P(Visits, CleanUpTutorialTest,
                         ::testing::Values(TutorialCase{"FirstVisit", -1, true}, TutorialCase{"SeenBefore", 1, false},
                                           TutorialCase{"OnlyOneMeansSeen", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace md::test
