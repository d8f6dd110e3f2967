// SPDX-License-Identifier: MIT
// The fruit slice game in a small scene: the start behind a popup, slicing fruit and bombs under
// the finger, the swipe direction, the spawner's throws, the stopwatch's endings, the trigger zone
// below the screen and sparkles that keep moving while paused.

#include <cmath>
#include <string>
#include <vector>

#include "FruitSliceScene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "games/fruitslice/SparkleScript.h"
#include "games/fruitslice/slicer/SpriteCutter.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

using FruitSlice = FruitSliceScene;

// --- Start-up ------------------------------------------------------------------------------

TEST_F(FruitSlice, TheFirstStartShowsTheTutorialAndCountsItWatchedAtOnce) {
    OpenFruitSlice();
    EXPECT_TRUE(Active("Canvas/PopUps/PopUpTutorial"));
    EXPECT_FALSE(Active("Canvas/PopUps/TapScreenToStart"));
    // The preference is already 1 while the tutorial is still open, yet TutorialWatched() stays
    // false for this run. The stored value only decides which popup the next start shows.
    EXPECT_EQ(Prefs::GetInt("FruitSliceTut"), 1);
    EXPECT_FALSE(Controller().TutorialWatched());
    EXPECT_TRUE(MenuManager::gamePaused);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(Controller().enabled());
    EXPECT_EQ(ScoreLabel(), "0");
}

TEST_F(FruitSlice, LaterStartsShowTheTapPrompt) {
    // The preference must be set before the scene opens, because the choice between tutorial and
    // tap prompt has been made by the time OpenFruitSlice returns.
    Prefs::SetInt("FruitSliceTut", 1);
    OpenFruitSlice();
    EXPECT_TRUE(Active("Canvas/PopUps/TapScreenToStart"));
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpTutorial"));
    EXPECT_TRUE(Controller().TutorialWatched());
    EXPECT_TRUE(MenuManager::gamePaused);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(FruitSlice, NothingMovesBeforeThePopupIsDismissed) {
    // Both delays are short enough for several throws to fall due in the three seconds below, so a
    // spawner that ignored the pause would show up in the count of apples.
    OpenFruitSlice({.fruitSpawnDelay = 0.5f, .bombSpawnDelay = 0.5f});
    SceneObject& apple = Place("Apple", {0, 0});
    const Quat hand = Object("Stopwatch/LongPin").transform().localRotation();

    // The finger lands exactly on the apple, so cutting while paused would change both the score
    // and the apple.
    FingerDown({0, 0});
    Seconds(3);

    EXPECT_EQ(TimerLabel(), "60");
    EXPECT_EQ(Object("Stopwatch/LongPin").transform().localRotation(), hand);
    EXPECT_EQ(CountNamed("Apple"), 1);  // only the one placed here: nothing thrown
    EXPECT_FALSE(apple.destroyed());
    EXPECT_EQ(FruitSliceManager::score, 0);
}

TEST_F(FruitSlice, UnpausingStartsTheClockAndTheHands) {
    OpenFruitSlice();
    StartPlaying();
    Seconds(1.5f);
    EXPECT_TRUE(Controller().enabled());
    // The label drops fractions: 60 - 1.5 leaves 58.5, shown as 58.
    EXPECT_EQ(TimerLabel(), "58");
    // Both clockwise, the slow hand 6 degrees a second, the fast one sixty times as fast.
    const float slowTurn = 360.0f - Object("Stopwatch/ShortPin").transform().localRotation().ZDegrees();
    // Clockwise turning lowers the z angle, so it is taken from 360 to get a positive turn. After
    // 1.5 seconds the slow hand stands near 351 degrees, a turn of 9.
    const float fastTurn = 360.0f - Object("Stopwatch/LongPin").transform().localRotation().ZDegrees();
    EXPECT_NEAR(slowTurn, 1.5f * 6, 0.2f);
    // The fast hand is compared with the measured slow turn, not with the elapsed time, because a
    // slow-hand error of 0.2 degrees grows to 12 when multiplied by sixty. A slow turn of 9 gives
    // 540, which wraps to 180.
    EXPECT_NEAR(fastTurn, std::fmod(60 * slowTurn, 360.0f), 0.5f);
}

// --- Slicing -------------------------------------------------------------------------------

TEST_F(FruitSlice, AFruitUnderTheFingerBurstsScoresAndSplashes) {
    OpenFruitSlice();
    StartPlaying();
    Place("Apple", {-3, 1});
    Place("Apple", {3, 1});

    FingerDown({-3, 1});
    // One fruit is worth 100. The second apple lies 6 units away and must not be touched by this
    // press.
    EXPECT_EQ(FruitSliceManager::score, 100);
    EXPECT_EQ(ScoreLabel(), "100");
    EXPECT_EQ(CountNamed("Apple_child"), 30);
    EXPECT_EQ(CountNamed("Splash"), 1);
    EXPECT_TRUE(Played("SliceFruit"));
    EXPECT_TRUE(Played("SplashFruit"));

    // The pieces under the finger are triangles: they neither break nor score.
    Seconds(0.2f);
    EXPECT_EQ(FruitSliceManager::score, 100);
    // The finger was never lifted, so this also shows that dragging onto a fruit cuts it just as
    // pressing on it does.
    FingerMove({3, 1});
    EXPECT_EQ(FruitSliceManager::score, 200);
    EXPECT_EQ(ScoreLabel(), "200");
    // The pieces are named Apple_child and are not counted here; only whole apples are.
    EXPECT_EQ(CountNamed("Apple"), 0);
    EXPECT_TRUE(Log::Captured("Destroyed: Fruits"));
}

TEST_F(FruitSlice, AFingerThatIsNotDownCutsNothing) {
    OpenFruitSlice();
    StartPlaying();
    Place("Apple", {0, 0});
    // A bare Move is queued with no press before it, which puts the pointer over the apple without
    // a finger being down. Pointer positions are in screen pixels, hence the conversion with
    // ScreenOf.
    Input::QueuePointer(Input::PointerAction::Move, ScreenOf({0, 0}));
    Seconds(0.5f);
    EXPECT_EQ(CountNamed("Apple"), 1);
    EXPECT_EQ(FruitSliceManager::score, 0);
}

TEST_F(FruitSlice, TheTrailFollowsTheFingerInFrontOfTheFruit) {
    OpenFruitSlice();
    StartPlaying();
    FingerDown({-2, 1});
    FingerMove({2, -1});
    const Vec3 at = Object("FruitSliceController/FingerTrail").transform().position();
    // The x and y positions pass through screen pixels and back, so they need a tolerance; the
    // depth is a fixed value and is compared exactly.
    EXPECT_NEAR(at.x, 2, 1e-3f);
    EXPECT_NEAR(at.y, -1, 1e-3f);
    EXPECT_EQ(at.z, -9.0f);
}

TEST_F(FruitSlice, ANewTouchStartsANewTrailRatherThanAStreakFromTheLastOne) {
    OpenFruitSlice();
    StartPlaying();
    FingerDown({-2, 1});
    FingerMove({-1, 1});
    FingerUp();
    FingerDown({3, -2});
    const Trail& trail = *Object("FruitSliceController/FingerTrail").GetComponent<Trail>();
    // A trail that kept its old points would hold more than one here and draw a line from (-1, 1)
    // to (3, -2). The assertion also guards the front() calls below, which are undefined on an
    // empty list.
    ASSERT_EQ(trail.positionCount(), 1);
    EXPECT_NEAR(trail.points().front().position.x, 3, 1e-3f);
    EXPECT_NEAR(trail.points().front().position.y, -2, 1e-3f);
}

TEST_F(FruitSlice, ABombEndsTheRoundWithTheGameOverDialog) {
    // With only 3 seconds on the clock, time would run out during the long wait at the end of this
    // test if the bomb did not stop the stopwatch.
    OpenFruitSlice({.startingTime = 3});
    StartPlaying();
    Place("Bomb", {1, 1});

    FingerDown({1, 1});

    EXPECT_TRUE(StopwatchScript::stopTimer);
    EXPECT_TRUE(GlobalVariables::miniGameIsOver);
    EXPECT_FALSE(Spawner().enabled());
    EXPECT_FALSE(Controller().enabled());
    EXPECT_EQ(CountNamed("Explosion"), 1);
    EXPECT_TRUE(Played("Bomb"));
    EXPECT_EQ(FruitSliceManager::score, 0);
    // The label is kept from the moment of the cut, so the later comparison proves that not even
    // one more second was counted.
    const std::string label = TimerLabel();

    // The two waits bracket the dialog's delay: it is still closed 0.7 seconds after the cut and
    // open by 0.9.
    Seconds(0.7f);
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpDialog"));
    Seconds(0.2f);
    ASSERT_TRUE(Active("Canvas/PopUps/PopUpDialog"));
    EXPECT_EQ(TextOf("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader"), "Game Over!");
    EXPECT_EQ(TextOf("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ContentHolder/TextBG/TextDialog"),
              "You sliced the bomb, do you want to try again?");

    // The stopwatch stands still: no time-up follows.
    Seconds(4);
    EXPECT_EQ(TimerLabel(), label);
    EXPECT_FALSE(Active("Canvas/WinHolder"));
    EXPECT_EQ(TextOf("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader"), "Game Over!");
}

TEST_F(FruitSlice, AFruitWithoutARigidBodyStillScoresOnEveryTouch) {
    ExpectLoggedWarning("Could not shatter sprite - no attached rigidbody");
    OpenFruitSlice();
    StartPlaying();
    SceneObject& plain = SceneObject::Create("Plain");
    plain.SetTag("Fruits");
    // The call adds 100 before or despite failing to shatter, and the object survives, so the same
    // fruit can score again: three calls give 300.
    for (int i = 0; i < 3; ++i) SpriteCutter::ShatterSprite(plain, 60);
    EXPECT_EQ(FruitSliceManager::score, 300);
    EXPECT_TRUE(Log::Captured("Could not shatter sprite - no attached rigidbody"));
    EXPECT_FALSE(plain.destroyed());
}

// --- The swipe direction -------------------------------------------------------------------

struct MovementCase {
    // This becomes part of the test's name, so it must be unique among the cases and hold only
    // letters, digits or underscores.
    const char* name;
    Vec3 dif;
    int vectorIndex;
};

class SwipeDirection : public ::testing::TestWithParam<MovementCase> {};

TEST_P(SwipeDirection, ClassifiesOnePhysicsStepOfMovement) {
    EXPECT_EQ(FruitSliceManager::ClassifyMovement(GetParam().dif), GetParam().vectorIndex);
}

// The cases sit on both sides of the diagonal limit: 7 on both axes is not yet a diagonal, 8 is. A
// diagonal gives 1 when x and y have the same sign and 0 when the signs differ. Everything else
// gives 2 or 3, and standing still shares 3 with moving mostly up.
INSTANTIATE_TEST_SUITE_P(Movements, SwipeDirection,
                         ::testing::Values(MovementCase{"StandingStill", {0, 0, 0}, 3},
                                           MovementCase{"SevenBySeven", {7, 7, 0}, 2},
                                           MovementCase{"MostlySideways", {8, 3, 0}, 2},
                                           MovementCase{"MostlyUp", {3, 8, 0}, 3},
                                           MovementCase{"UpAndRight", {8, 8, 0}, 1},
                                           MovementCase{"DownAndLeft", {-8, -8, 0}, 1},
                                           MovementCase{"DownAndRight", {8, -8, 0}, 0},
                                           MovementCase{"UpAndLeft", {-8, 8, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FruitSlice, TheDirectionFollowsTheFingerEveryPhysicsStep) {
    OpenFruitSlice();
    StartPlaying();
    EXPECT_EQ(Controller().VectorIndex(), 3);
    // A finger moving up and to the right, 20 pixels each frame: every physics step sees it move.
    Vec2 p{300, 300};
    for (int i = 0; i < 6; ++i) {
        p += Vec2{20, 20};
        Input::QueuePointer(Input::PointerAction::Move, p);
        Frames(1);
    }
    EXPECT_EQ(Controller().VectorIndex(), 1);
    // With no new pointer positions the movement between physics steps falls to zero, which is
    // classed as 3, the same as at the start.
    Frames(3);
    EXPECT_EQ(Controller().VectorIndex(), 3);
}

// --- The spawner ---------------------------------------------------------------------------

TEST_F(FruitSlice, FruitAndBombsAreThrownUpFromBelowTheScreen) {
    // The seed is fixed before the scene opens, so that the throws are the same on every run.
    Random::Seed(11);
    OpenFruitSlice({.fruitSpawnDelay = 1, .bombSpawnDelay = 2});
    StartPlaying();
    // The checks lie on both sides of the first fruit's delay of 1 second: nothing at 0.9, one
    // apple at 1.2. The bomb, with its delay of 2, is looked for at 2.0.
    Seconds(0.9f);
    EXPECT_EQ(CountNamed("Apple"), 0);
    Seconds(0.3f);
    ASSERT_EQ(CountNamed("Apple"), 1);
    SceneObject& apple = *Find::Object("Apple");
    EXPECT_EQ(apple.tag(), "Fruits");
    // Thrown from where the spawner went, below the screen.
    const Vec3 from = Spawner().transform().position();
    EXPECT_LE(std::abs(from.x), 6.0f);
    EXPECT_EQ(from.y, -6.0f);
    EXPECT_NEAR(apple.transform().position().x, from.x, 0.5f);
    EXPECT_GT(apple.Require<RigidBody2D>().velocity().y, 5.0f);
    EXPECT_GT(apple.transform().position().y, from.y);

    Seconds(0.8f);
    ASSERT_EQ(CountNamed("Bomb"), 1);
    EXPECT_EQ(Find::Object("Bomb")->tag(), "Bomb");
    // More fruit keep coming, about one a second.
    Seconds(3);
    // A spawner that had stopped throwing would leave this time behind the game clock.
    EXPECT_GE(Spawner().fruitTimer, static_cast<float>(Time::time()));
}

TEST_F(FruitSlice, WhateverFallsBelowTheScreenIsRemoved) {
    OpenFruitSlice();
    StartPlaying();
    SceneObject& apple = Place("Apple", {0, -7});
    apple.Require<RigidBody2D>().SetGravityScale(1);
    // The reference to the apple must not be used once the object is removed; the handle can still
    // be asked and turns false.
    Ref<SceneObject> handle(&apple);
    Seconds(1.5f);
    EXPECT_FALSE(handle);  // gone, and the handle says so
}

// Past the bottom or a side of the play area, what moves on away is gone for good; what is still
// on its way up or back stays in play. The play area is the camera's view, which a narrow screen
// makes taller rather than narrower.
TEST_F(FruitSlice, WhateverLeavesThePlayAreaForGoodIsRemoved) {
    const struct {
        const char* what;
        Vec2 at, velocity;
        bool kinematic, removed;
    } cases[] = {
        {"in view", {2, 1}, {0, 0}, false, false},
        // Just past the bottom of the play area, clear of the trigger zone further down.
        {"below, falling", {0, -7.05f}, {0, -1}, false, true},
        {"below, still rising from the throw", {0, -7.05f}, {0, 5}, false, false},
        {"beside, flying away", {-15, 0}, {-3, 0}, false, true},
        {"beside, high up and flying away", {15, 20}, {3, 2}, false, true},
        {"beside, coming back", {15, 0}, {-3, 0}, false, false},
        {"above, rising: it falls back", {0, 9}, {0, 5}, false, false},
        {"beside, moved by the game rather than thrown", {-15, 0}, {-3, 0}, true, false},
    };
    for (int width : {1280, 720}) {
        Screen::SetSize(width, 720);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (width == 1280 ? "" : ", on a narrow screen"));
            OpenFruitSlice();
            StartPlaying();
            // A narrow screen's view grows taller, so its bottom edge lies further down.
            const float lower = (Camera::main()->viewHeight() - 10) / 2;
            // Only the starts below the screen move with the bottom edge. A view 14 units tall
            // gives lower = 2, so -7.05 becomes -9.05; a view of 10 leaves it unchanged.
            SceneObject& apple = Place("Apple", c.at.y < -5 ? c.at - Vec2{0, lower} : c.at);
            RigidBody2D& body = apple.Require<RigidBody2D>();
            body.SetKinematic(c.kinematic);
            body.SetVelocity(c.velocity);
            Ref<SceneObject> handle(&apple);
            // Two frames carry a body at 3 units a second only about 0.1 units, so the result
            // rests on where it starts and which way it moves, not on where it ends up.
            Frames(2);
            EXPECT_EQ(!handle, c.removed);
        }
    }
    // Fruit are thrown from up to 6 units beside the middle, which a narrow screen does not show.
    Screen::SetSize(720, 1280);
    OpenFruitSlice();
    StartPlaying();
    SceneObject& thrown = Place("Apple", {6, -6});
    // The slight outward drift makes this the hard case: judged by its sideways movement alone,
    // the fruit would count as leaving.
    thrown.Require<RigidBody2D>().SetVelocity({0.5f, 8});
    Ref<SceneObject> handle(&thrown);
    Frames(2);
    EXPECT_TRUE(handle);
    // The screen size is shared state and would otherwise carry over into the tests that follow.
    Screen::Reset();
}

TEST_F(FruitSlice, FinishedEffectsRemoveThemselves) {
    OpenFruitSlice();
    StartPlaying();
    Controller().Splash({1, 2, 0});
    EXPECT_EQ(CountNamed("Splash"), 1);
    Seconds(1.5f);
    EXPECT_EQ(CountNamed("Splash"), 0);
}

// --- The stopwatch's endings ---------------------------------------------------------------

struct EndingCase {
    int score;
    bool winScreen;
    int stars;  // asked of the win screen; 0: none asked
};

class TimeUpEnding : public FruitSliceScene, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(TimeUpEnding, TheScoreDecidesBetweenPlayingAgainAndTheWinScreen) {
    const EndingCase& c = GetParam();
    // The round ends when less than one second is left, so a start of 2 is over just after 1
    // second, inside the 1.2 second wait below.
    OpenFruitSlice({.startingTime = 2, .fruitSpawnDelay = 0.5f});
    StartPlaying();
    Controller().UpdateScore(c.score);
    Seconds(1.2f);

    EXPECT_EQ(TimerLabel(), "0");
    EXPECT_TRUE(StopwatchScript::stopTimer);
    EXPECT_TRUE(GlobalVariables::miniGameIsOver);
    EXPECT_FALSE(Spawner().enabled());
    EXPECT_FALSE(Controller().enabled());
    // The stars are already decided when the round ends, before either screen has opened.
    EXPECT_EQ(AnimationEvents::starsToPlay, c.stars);
    EXPECT_FALSE(Active("Canvas/WinHolder"));
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpDialog"));

    // As after a bomb, the result appears with a delay: neither screen is open at 1.2 seconds, and
    // exactly one of them is at 2.1.
    Seconds(0.9f);
    EXPECT_EQ(Active("Canvas/WinHolder"), c.winScreen);
    EXPECT_EQ(Active("Canvas/PopUps/PopUpDialog"), !c.winScreen);
    if (c.winScreen) {
        EXPECT_EQ(TextOf("Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText"),
                  "Time is up!\nCongratulations! Your score is: " + std::to_string(c.score));
        EXPECT_EQ(Object("Canvas/WinHolder/AnimationHolder/Stars/Star2/Lit").Require<Image>().enabled(), c.stars >= 2);
        // The clock says how this round ended, as the bomb does on the other ending.
        ASSERT_TRUE(Active("Canvas/WinHolder/AnimationHolder/Mascot"));
        EXPECT_EQ(Object("Canvas/WinHolder/AnimationHolder/Mascot").Require<Image>().sprite->name(), "alarm_clock");
    } else {
        EXPECT_EQ(TextOf("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader"), "Time's up");
        EXPECT_EQ(TextOf("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ContentHolder/TextBG/TextDialog"),
                  "Your score is below 1000. Do you want to play again?");
    }
}

// The scores test each limit from both sides: 900 asks to play again and 1000 already wins, 3000
// still asks for no stars and 3100 for two, 5000 for two and 5100 for three.
INSTANTIATE_TEST_SUITE_P(Scores, TimeUpEnding,
                         ::testing::Values(EndingCase{900, false, 0}, EndingCase{1000, true, 0}, EndingCase{3000, true, 0},
                                           EndingCase{3100, true, 2}, EndingCase{5000, true, 2},
                                           EndingCase{5100, true, 3}),
                         [](const auto& info) { return "Score" + std::to_string(info.param.score); });

TEST_F(FruitSlice, ARoundOfSixtySecondsEndsOnceLessThanOneIsLeft) {
    OpenFruitSlice({.startingTime = 60});
    StartPlaying();
    while (Time::timeSinceLevelLoad() + 1.0 / 60.0 <= 59.0) Frames(1);
    // The loop stops on the last frame that does not pass 59 seconds, where at least one full
    // second is left. One more frame leaves slightly less than one, which the label cuts to 0, and
    // that ends the round.
    EXPECT_EQ(TimerLabel(), "1");
    EXPECT_FALSE(StopwatchScript::stopTimer);
    Frames(1);
    EXPECT_GT(Time::timeSinceLevelLoad(), 59.0);
    EXPECT_EQ(TimerLabel(), "0");
    EXPECT_TRUE(StopwatchScript::stopTimer);
}

TEST_F(FruitSlice, CountingUpIsThePlayClockOfOtherGames) {
    OpenFruitSlice({.countdown = false});
    StartPlaying();
    Seconds(1);
    // StartPlaying lifts the pause but leaves the tutorial popup open, and this clock waits for
    // the popup to close.
    EXPECT_EQ(StopwatchScript::finishTime, 0) << "it waits while the instructions are open";
    MenuManager::OfCanvas().ClosePopUpMenu(&Object("Canvas/PopUps/PopUpTutorial"));
    Seconds(3.5f);
    // Counting starts when the popup closes, so the earlier second is not included: 3.5 seconds
    // are cut to 3.
    EXPECT_EQ(StopwatchScript::finishTime, 3);
    EXPECT_EQ(TimerLabel(), "3");
    // Another game ends: the clock stops where it was.
    StopwatchScript::stopTimer = true;
    Seconds(2);
    EXPECT_EQ(StopwatchScript::finishTime, 3);
    EXPECT_FALSE(Active("Canvas/WinHolder"));
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpDialog"));
}

TEST_F(FruitSlice, TimeUpIsTheFruitGamesOwn) {
    // Only the scene name differs from the usual setup. The stopwatch still stops at zero, but the
    // spawner stays on and no result screen opens.
    OpenFruitSlice({.startingTime = 1}, "MiniGameShopping");
    StartPlaying();
    // Two seconds cover both the end of the round and the delay after which a result screen would
    // have appeared.
    Seconds(2);
    EXPECT_TRUE(StopwatchScript::stopTimer);
    EXPECT_TRUE(Spawner().enabled());
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpDialog"));
    EXPECT_FALSE(Active("Canvas/WinHolder"));
}

// --- Sparkles ------------------------------------------------------------------------------

TEST_F(FruitSlice, SparklesKeepMovingWhileThePauseHoldsTime) {
    OpenFruitSlice();
    SceneObject& sparkles = SceneObject::Create("Sparkles");
    auto& ps = sparkles.AddComponent<ParticleSystem>();
    // The duration is well beyond the roughly two seconds played here, so the particle system's
    // time does not reach its end during the measurements.
    ps.duration = 10;
    sparkles.AddComponent<SparkleScript>();
    ASSERT_EQ(Time::timeScale(), 0.0f);
    Frames(1);
    const float before = ps.time();
    Seconds(1);
    EXPECT_NEAR(ps.time() - before, 1.0f, 0.05f);
    EXPECT_GT(ps.particleCount(), 0);

    // At normal speed the engine moves it, once.
    StartPlaying();
    const float playing = ps.time();
    Seconds(1);
    // If the script went on moving the particles alongside the engine, about 2 seconds would pass
    // here instead of 1.
    EXPECT_NEAR(ps.time() - playing, 1.0f, 0.05f);
}

}  // namespace
}  // namespace md::test
