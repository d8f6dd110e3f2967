// SPDX-License-Identifier: MIT
// The food maker's drag picture and its eating stage, on small scenes built in code.

#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "games/everyday/foodmaker/BiteScript.h"
#include "games/everyday/foodmaker/ItemDragFoodMaker.h"
#include "games/fruitslice/StopwatchScript.h"
#include "tests/shell/GameTest.h"

namespace md::test {
namespace {

// --- the drag picture ---

class FoodMakerDragTest : public GameTest {
protected:
    // The depth of -4 differs from the depth of 10 that a sprung-back picture ends at, so the
    // tests can tell the two apart.
    static constexpr Vec3 kStart{-3, 2, -4};
    static constexpr float kSpeed = 10;

    // The scene is opened here once for each test, and the sounds played up to then are dropped so
    // that counts start from zero.
    void SetUp() override {
        GameTest::SetUp();
        DefineScene("MiniGameTest", [] {
            EnsurePersistentObjects();
            MainCamera();
            SceneObject& picture = SceneObject::Create("Picture");
            picture.transform().SetLocalPosition(kStart);
            ItemDragFoodMaker& drag = picture.AddComponent<ItemDragFoodMaker>();
            drag.draggingSpeed = kSpeed;
            drag.returnToStartPosition = true;
            drag.scaleVector = {1.3f, 1.3f, 1};
        });
        Open("MiniGameTest");
        audio->ClearPlayed();
    }
    static ItemDragFoodMaker& Drag() { return Object("Picture").Require<ItemDragFoodMaker>(); }
    static Transform& Picture() { return Object("Picture").transform(); }
    // The frame after the queued move lets the scene take it in, so the pointer is already there
    // when this returns.
    static void PointerAt(Vec2 screen) {
        Input::QueuePointer(Input::PointerAction::Move, screen);
        Frames(1);
    }
    // Calls the handler directly, so the picture needs neither an image nor a collider to be
    // pressed.
    static void Press() { Drag().OnPointerDown({}); }
    // Far from where it rests: the pointer at the lower right.
    static void HoldAway() {
        // The press comes before the move, so the picture is already held when the pointer goes.
        // The 90 frames let it catch up, since it travels at draggingSpeed and does not jump.
        Press();
        PointerAt({1100, 100});
        Frames(90);
    }
    static bool Settled() { return !Drag().returningToStartPosition; }
    // Returns at once if the picture is already home. The limit of 600 frames turns a picture that
    // never arrives into a failure instead of an endless loop; the assertion leaves only this
    // helper, and the test goes on.
    static void SettleHome() {
        for (int frames = 0; !Settled(); ++frames) {
            ASSERT_LT(frames, 600);
            Frames(1);
        }
    }
};

TEST_F(FoodMakerDragTest, CreatedAtRestWhereItStands) {
    EXPECT_EQ(Drag().startPosition, kStart);
    EXPECT_FALSE(Drag().isHoldingItem);
    EXPECT_FALSE(Drag().returningToStartPosition);
}

TEST_F(FoodMakerDragTest, HeldPictureFollowsTheFingerAndPicksUpWithASound) {
    HoldAway();
    EXPECT_TRUE(Drag().isHoldingItem);
    EXPECT_EQ(PlayCount("ItemPick"), 1);
    // The pointer lives in screen pixels and the picture in world units, so the position is
    // converted before comparing. One pixel of slack allows for a chase that has not quite closed.
    const Vec2 shown = Camera::main()->WorldToScreenPoint(Picture().position().xy());
    EXPECT_NEAR(shown.x, 1100, 1.0f);
    EXPECT_NEAR(shown.y, 100, 1.0f);
}

// One way of ending a hold. A plain function pointer is enough because the lambdas below capture
// nothing.
struct LetGoCase {
    const char* name;
    void (*letGo)(ItemDragFoodMaker&);
};

class FoodMakerLetGoTest : public FoodMakerDragTest, public ::testing::WithParamInterface<LetGoCase> {};

TEST_P(FoodMakerLetGoTest, SpringsBackToExactlyItsStartAtRestingDepth) {
    HoldAway();
    GetParam().letGo(Drag());
    EXPECT_FALSE(Drag().isHoldingItem);
    EXPECT_TRUE(Drag().returningToStartPosition);
    SettleHome();
    // Compared exactly, not nearly: x and y are the start's, while z becomes 10 instead of the -4
    // it was created with, giving (-3, 2, 10).
    EXPECT_EQ(Picture().localPosition(), Vec3(kStart.x, kStart.y, 10));
}

// An application pause ends the hold with either argument, so both true and false are listed. The
// names become part of the test names and must stay unique.
INSTANTIATE_TEST_SUITE_P(Ways, FoodMakerLetGoTest,
                         ::testing::Values(LetGoCase{"Released", [](ItemDragFoodMaker& d) { d.OnPointerUp({}); }},
                                           LetGoCase{"AppPaused", [](ItemDragFoodMaker& d) { d.OnApplicationPause(true); }},
                                           LetGoCase{"AppResumed", [](ItemDragFoodMaker& d) { d.OnApplicationPause(false); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FoodMakerDragTest, GrowsWhileHeldOnlyWhenAskedTo) {
    // Both rounds use the same picture, so each must end with it home and at its normal scale
    // before the next hold begins.
    for (bool grow : {false, true}) {
        SCOPED_TRACE(grow ? "scaleWhenGrabbed" : "keeps its scale");
        Drag().scaleWhenGrabbed = grow;
        HoldAway();
        EXPECT_EQ(Picture().localScale(), grow ? Vec3(1.3f, 1.3f, 1) : Vec3::One());
        Drag().OnPointerUp({});
        // Checked before any frame runs: letting go restores the scale at once and does not wait
        // for the trip home.
        EXPECT_EQ(Picture().localScale(), Vec3::One());
        SettleHome();
    }
}

TEST_F(FoodMakerDragTest, NoSpeedFreezesItHeldOrReleasedUntilTheSpeedComesBack) {
    HoldAway();
    const Vec3 held = Picture().position();
    Drag().draggingSpeed = 0;
    // The pointer moves far from the held spot, so a picture that still followed would show a
    // clear change within the 20 frames.
    PointerAt({200, 600});
    Frames(20);
    EXPECT_EQ(Picture().position(), held);

    Drag().OnPointerUp({});
    Frames(20);
    EXPECT_EQ(Picture().position(), held);
    // The release is remembered though nothing moves: the return stays pending, and giving the
    // speed back is enough to finish it.
    EXPECT_TRUE(Drag().returningToStartPosition);

    Drag().draggingSpeed = kSpeed;
    SettleHome();
    EXPECT_EQ(Picture().localPosition(), Vec3(kStart.x, kStart.y, 10));
}

TEST_F(FoodMakerDragTest, WithoutSpringBackAReleasedPictureStaysWhereItWasLetGo) {
    Drag().returnToStartPosition = false;
    HoldAway();
    Drag().OnPointerUp({});
    // Read straight after the release, before any frame, so that even the first step of an
    // unwanted return would show.
    const Vec3 dropped = Picture().position();
    Frames(60);
    EXPECT_EQ(Picture().position(), dropped);
}

// --- the eating stage ---

class BiteTest : public GameTest {
protected:
    // The last part must match BiteScript::kStageName, which SetUp gives the stage, or the paths
    // built from this find nothing.
    static constexpr const char* kStage = "Canvas/EatTheFood";
    // A sentinel star count that no call sets.
    static constexpr int kNoStars = -1;

    void SetUp() override {
        GameTest::SetUp();
        // The builder captures the fixture because it reads `holders` when the scene is opened,
        // not when it is defined.
        DefineScene("MiniGameTest", [this] {
            EnsurePersistentObjects();
            MainCamera();
            SceneObject& canvas = FromTemplate("MiniGameCanvas");
            SceneObject& stage = SceneObject::Create(BiteScript::kStageName, canvas.transform());
            Stretch(stage);
            Transform* above = &stage.transform();
            // Counts down so that the highest number is outermost. Three holders give
            // EatTheFood/Bite3/Bite2/Bite1/Cookie, each the parent of the next.
            for (int n = holders; n >= 1; --n) {
                SceneObject& holder = SceneObject::Create("Bite" + std::to_string(n), *above);
                // The holders' images take no raycasts, which leaves the taps to the food inside
                // them.
                Stretch(holder).AddComponent<Image>().raycastTarget = false;
                holder.AddComponent<Mask>().SetEnabled(false);
                above = &holder.transform();
            }
            SceneObject& food = SceneObject::Create("Cookie", *above);
            Stretch(food).AddComponent<Image>();
            food.AddComponent<BiteScript>();
        });
    }
    // Anchors from 0.3 to 0.7 with no extra size cover the middle 0.4 of the parent on each axis.
    // Nesting multiplies this: a cookie under three holders is five levels down, 0.4^5 or about
    // 0.01 of the canvas, still at its centre.
    static SceneObject& Stretch(SceneObject& o) {
        o.transform().EnsureRect();
        o.transform().SetAnchors({0.3f, 0.3f}, {0.7f, 0.7f});
        o.transform().SetSizeDelta({0, 0});
        return o;
    }
    // `holders` must be set before the open, as the builder reads it there. The clock and the
    // stars are static and outlive a scene, so they are reset each time; otherwise a second round
    // would find the clock stopped by the first.
    void OpenWith(int holderCount, int seconds = 10) {
        holders = holderCount;
        Open("MiniGameTest");
        StopwatchScript::stopTimer = false;
        StopwatchScript::finishTime = seconds;
        AnimationEvents::starsToPlay = kNoStars;
        audio->ClearPlayed();
    }
    // Repeats the nesting order of SetUp, highest number first; the two must change together.
    std::string FoodPath() const {
        std::string path = kStage;
        for (int n = holders; n >= 1; --n) path += "/Bite" + std::to_string(n);
        return path + "/Cookie";
    }
    void TapFood() { Tap(FoodPath()); }
    // The masks that are on, from holder 1 upwards.
    int MasksOn() const {
        int on = 0;
        // Climbs from the food's parent up to the stage, adding one for each enabled mask. It
        // tells how many are on, not which.
        for (Transform* t = Object(FoodPath()).transform().parent(); t->gameObject().name() != BiteScript::kStageName; t = t->parent())
            on += t->gameObject().Require<Mask>().enabled();
        return on;
    }
    static bool WinShown() { return Active("Canvas/WinHolder"); }
    static std::string WinText() { return Object("Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText").Require<Text>().text; }
    // Uses Find::Object because a null result is an expected answer here.
    static bool StageGone() { return Find::Object(kStage) == nullptr; }

    int holders = 3;
};

TEST_F(BiteTest, EveryTapButTheLastTakesABiteWithItsSound) {
    OpenWith(3);
    // Stops one tap short of the three holders. The sounds are not cleared in between, so the
    // count grows with the bites.
    for (int bite = 1; bite <= 2; ++bite) {
        TapFood();
        EXPECT_EQ(MasksOn(), bite);
        EXPECT_EQ(PlayCount("Bite"), bite);
    }
    EXPECT_FALSE(StopwatchScript::stopTimer);
    EXPECT_FALSE(Log::Captured("Coockie is done, Game Over"));
}

TEST_F(BiteTest, TheLastBiteStopsTheClockAndBringsTheWinScreenThenTheStageGoes) {
    // With one holder the very first tap is the last one and the loop of ordinary bites does not
    // run; with four, three come before it.
    for (int count : {1, 4}) {
        SCOPED_TRACE(std::to_string(count) + " holders");
        OpenWith(count);
        for (int bite = 1; bite < count; ++bite) TapFood();
        audio->ClearPlayed();
        TapFood();  // the last one: no bite sound
        EXPECT_EQ(MasksOn(), count);
        EXPECT_FALSE(Played("Bite"));
        EXPECT_TRUE(Log::Captured("Coockie is done, Game Over"));
        EXPECT_TRUE(StopwatchScript::stopTimer);

        // The win screen 0.5 s after the bite, the stage gone 0.6 s after it (two frames of tapping passed).
        Seconds(0.5f - 2 * kFrame - kFrame);
        EXPECT_FALSE(WinShown());
        // The time so far is one frame short of 0.5 s. Two more frames end one past it, which pins
        // the win screen to that moment with a frame of slack on each side.
        Frames(2);
        EXPECT_TRUE(WinShown());
        EXPECT_EQ(WinText(), BiteScript::kWinText);
        EXPECT_FALSE(StageGone());
        // Brings the total to one frame past 0.6 s.
        Seconds(0.1f);
        EXPECT_TRUE(StageGone());
    }
}

TEST_F(BiteTest, StarsFollowTheSecondsOnTheClock) {
    // Pairs on both sides of each limit: below 30 s earns three stars, from 30 to 59 two, and from
    // 60 on starsToPlay is left untouched, so the sentinel remains.
    const std::pair<int, int> cases[] = {{0, 3}, {29, 3}, {30, 2}, {59, 2}, {60, kNoStars}, {300, kNoStars}};
    for (auto [seconds, stars] : cases) {
        SCOPED_TRACE(std::to_string(seconds) + " s");
        OpenWith(1, seconds);
        TapFood();
        EXPECT_EQ(AnimationEvents::starsToPlay, stars);
    }
}

TEST_F(BiteTest, TapsAfterTheLastBiteDoNothing) {
    OpenWith(2, 20);
    TapFood();
    TapFood();
    EXPECT_EQ(AnimationEvents::starsToPlay, 3);
    Seconds(0.5f);
    ASSERT_TRUE(WinShown());

    // The stage is still there for a moment; the win screen is closed and the stars reset, as
    // another award would show.
    Object("Canvas/WinHolder").SetActive(false);
    AnimationEvents::starsToPlay = kNoStars;
    // Five seconds would earn three stars, so an award given twice could not go unnoticed.
    StopwatchScript::finishTime = 5;
    audio->ClearPlayed();
    // Without the food still in place the tap below would prove nothing.
    ASSERT_FALSE(StageGone());
    Input::QueuePointer(Input::PointerAction::Down, ScreenPointOf(Object(FoodPath())));
    Frames(1);
    Input::QueuePointer(Input::PointerAction::Up, ScreenPointOf(Object(FoodPath())));
    // The first frame takes in the release; the rest is longer than the 0.5 s a second win screen
    // would need to appear.
    Seconds(1);
    EXPECT_EQ(AnimationEvents::starsToPlay, kNoStars);
    EXPECT_FALSE(WinShown());
    EXPECT_FALSE(Played("Bite"));
    int lines = 0;
    // The single line comes from the real last bite; a second one would mean that a later tap had
    // finished the food again.
    for (const std::string& line : Log::TakeCaptured()) lines += line == "Coockie is done, Game Over";
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace md::test
