// SPDX-License-Identifier: MIT
// The feeding game: filling the belt, right and wrong taps, what counts as a tap, the belt's
// geometry and the keys of food names.

#include <set>

#include "engine/ui/Canvas.h"
#include "minigame/GestureDemo.h"
#include "tests/feedanimal/FeedTest.h"

namespace md::test {
namespace {

using FeedThePenguin = FeedTest;

// Before the tap on the prompt the belt is empty and the countdown stands still; the same tap
// fills the one and releases the other.
TEST_F(FeedThePenguin, TheStartFillsTheBeltWithSixFoodsAndStartsTheCountdown) {
    OpenFeeding();
    EXPECT_TRUE(Game().foodList.empty());
    EXPECT_TRUE(Countdown().gamePaused);
    StartPlaying();
    // The foods stand 2.35 apart from 1.75 onwards, so the sixth is at 1.75 + 5 * 2.35 = 13.50.
    const std::vector<float> expected = {1.75f, 4.10f, 6.45f, 8.80f, 11.15f, 13.50f};
    ASSERT_EQ(FoodXs().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(FoodXs()[i], expected[i], 1e-4f) << i;
    const float templateY = Object("Templates/FishPrefab").transform().position().y;
    for (auto& food : Game().foodList) {
        EXPECT_FLOAT_EQ(food->transform().position().y, templateY);
        // KeyOf cuts the name at "Prefab" to find the matching button, so the copies on the belt
        // must keep that part of their template's name.
        EXPECT_NE(food->name().find("Prefab"), std::string::npos);
    }
    EXPECT_FALSE(Countdown().gamePaused);
    EXPECT_TRUE(Buttons().canPlay);
}

TEST_F(FeedThePenguin, ARightTapFeedsThePenguinAndAWrongOneOnlyPlaysTheWrongSound) {
    struct Case {
        bool right;
        int score;
        const char* sound;
        const char* silent;
    };
    for (const Case& c : {Case{true, 1, "FcCorrect", "FcWrong"}, Case{false, 0, "FcWrong", "FcCorrect"}}) {
        SCOPED_TRACE(c.right ? "right" : "wrong");
        OpenFeeding();
        StartPlaying();
        // Forgets the sounds of the start, so the checks below hear only the tap.
        audio->ClearPlayed();
        const std::string head = Game().foodList.front()->name();
        TapObject(FoodButton(c.right ? HeadKey() : OtherKey(HeadKey())));
        Seconds(0.6f);
        EXPECT_TRUE(Played(c.sound));
        EXPECT_FALSE(Played(c.silent));
        EXPECT_EQ(ButtonsScript::playerScore, c.score);
        EXPECT_EQ(Label("Canvas/TimerLifeBg/Score"), std::to_string(c.score));
        // Six in both rows: a wrong tap removes nothing, and after a right one a new food has
        // already taken the place of the eaten one.
        EXPECT_EQ(Game().foodList.size(), 6u);
        EXPECT_EQ(Game().currentCorrectAnswers, c.score);
        // The flag stays true until the first right tap; a wrong one does not use it up.
        EXPECT_EQ(Game().firstTimeEat, !c.right);
        EXPECT_TRUE(Game().canClickButton);
        if (!c.right) {
            EXPECT_EQ(Game().foodList.front()->name(), head);
        }
    }
}

TEST_F(FeedThePenguin, WhileThePenguinEatsATapIsIgnoredWithoutASound) {
    OpenFeeding();
    StartPlaying();
    // Read before the tap, while the second food is still at index 1; it becomes the head once the
    // first is eaten.
    const std::string next = FeedThePenguinScript::KeyOf(Game().foodList[1]->name());
    TapObject(FoodButton(HeadKey()));
    ASSERT_FALSE(Game().canClickButton);
    audio->ClearPlayed();
    // One tap would be wrong and the other right for the coming head. Neither may sound or score,
    // and the score of 1 after the wait shows that they were not saved up for later either.
    TapObject(FoodButton(OtherKey(next)));
    TapObject(FoodButton(next));
    EXPECT_FALSE(Played("FcWrong"));
    EXPECT_FALSE(Played("FcCorrect"));
    Seconds(0.6f);
    EXPECT_EQ(ButtonsScript::playerScore, 1);
}

TEST_F(FeedThePenguin, TheFirstRightTapDoesNotShiftTheBeltLaterOnesShiftItBy235) {
    OpenFeeding();
    StartPlaying();
    TapObject(FoodButton(HeadKey()));
    std::vector<float> before = FoodXs();
    // The first food already stands at the beak, at 1.75, so the belt has no reason to move for
    // it.
    EXPECT_NEAR(before[0], 1.75f, 1e-4f);
    Seconds(0.6f);
    // The eaten food is gone and a new one joins at the end of the belt.
    EXPECT_NEAR(FoodXs().front(), 4.10f, 1e-4f);
    // The new food joins 1.95 behind the old end at 13.50, not at the usual distance of 2.35.
    EXPECT_NEAR(FoodXs().back(), 15.45f, 1e-4f);

    before = FoodXs();
    // The head now waits at 4.10, and the shift of 2.35 brings it to 1.75. The positions are read
    // right after the tap, while the food being eaten is still in the list, so both lists have the
    // same length.
    TapObject(FoodButton(HeadKey()));
    const std::vector<float> after = FoodXs();
    for (size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i], before[i] - 2.35f, 1e-4f) << i;
    EXPECT_TRUE(Object("FeedTheAnimalHolder/Treadmil/AnimationHolder").Require<ClipPlayer>().IsPlaying("FeedTheAnimalTreadmil"));
    EXPECT_EQ(AnimatorOf("FeedTheAnimalHolder/PetHolder").GetCurrentStateName(), "FeedTheAnimalPetEat");
    // The clip player sits on the food's first child, not on the food itself, whose own position
    // is what the shift changes.
    auto clips = [](size_t i) -> ClipPlayer& { return Game().foodList[i]->transform().GetChild(0).gameObject().Require<ClipPlayer>(); };
    EXPECT_TRUE(clips(0).IsPlaying("EatFood"));
    for (size_t i = 1; i < 6; ++i) EXPECT_TRUE(clips(i).IsPlaying("MoveFood")) << i;
}

TEST_F(FeedThePenguin, OnlyAPressOnAFoodButtonCountsWhereverItIsLetGo) {
    struct Case {
        const char* name;
        bool pressOnButton;  // else on an object whose name has the key but not "FoodButton"
        bool releaseOnButton;
        bool counts;
    };
    // Unlike the action buttons, which need the release on them as well, a food button is settled
    // by the press alone.
    const Case cases[] = {
        {"pressed and released on the button", true, true, true},
        {"pressed on the button, released over the sky", true, false, true},
        {"pressed on a look-alike, released on the button", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFeeding();
        StartPlaying();
        const std::string key = HeadKey();
        // Carries the right key, as in "FishSticker", but not "FoodButton", so matching the key
        // alone would wrongly count it.
        SceneObject& lookAlike = MakeButton(key + "Sticker");
        Frames(1);
        Press(ScreenOf(c.pressOnButton ? FoodButton(key) : lookAlike));
        Release(c.releaseOnButton ? ScreenOf(FoodButton(key)) : Vec2{640, 650});
        Seconds(0.6f);
        EXPECT_EQ(ButtonsScript::playerScore, c.counts ? 1 : 0);
        // The look-alike is ignored rather than judged a wrong answer.
        EXPECT_EQ(Played("FcWrong"), false);
    }
}

TEST_F(FeedThePenguin, AFoodKeyIsItsNameUpToTheFirstPrefab) {
    // The second row shows that the cut is at the first "Prefab". A name without it is returned
    // whole, "(Clone)" included, and an empty name stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"FishPrefab(Clone)", "Fish"},
        {"FishPrefabPrefab", "Fish"},
        {"Fish(Clone)", "Fish(Clone)"},
        {"", ""},
    };
    for (auto [name, key] : cases) EXPECT_EQ(FeedThePenguinScript::KeyOf(name), key) << name;
}

TEST_F(FeedThePenguin, FoodsFromTemplatesWithoutPrefabInTheirNameAreNeverRight) {
    OpenFeeding();
    // The renaming has to come before the start, because that is when the belt is filled with
    // copies that take the template's name.
    for (const char* key : {"Fish", "Shrimp", "Squid", "Crab", "Oyster"}) Object(std::string("Templates/") + key + "Prefab").SetName(key);
    StartPlaying();
    const std::string name = Game().foodList.front()->name();
    ASSERT_EQ(name.find("Prefab"), std::string::npos);
    // The part before the bracket, such as "Fish" from "Fish(Clone)", finds the button that looks
    // right. The food's key is still the whole "Fish(Clone)", so the tap counts as wrong.
    TapObject(FoodButton(name.substr(0, name.find('('))));
    Seconds(0.6f);
    EXPECT_TRUE(Played("FcWrong"));
    EXPECT_EQ(ButtonsScript::playerScore, 0);
}

// Coming back to the game, play is allowed before the tap that fills the belt.
TEST_F(FeedThePenguin, AFoodButtonBeforeTheBeltIsFilledDoesNothing) {
    OpenFeeding();
    ASSERT_TRUE(Manager().canPlay);
    // The prompt covers the screen: the tap starts the game and presses no button.
    TapObject(FoodButton("Fish"));
    EXPECT_EQ(Buttons().mouseDownObject.get(), nullptr);
    EXPECT_EQ(Game().foodList.size(), 6u);

    OpenFeeding();
    // With the prompt switched off by hand the press reaches the button while the belt is still
    // empty, which the first half could not show.
    Object("Canvas/PopUps/TapScreenToStart").SetActive(false);
    TapObject(FoodButton("Fish"));
    EXPECT_EQ(Buttons().mouseDownObject.get(), &FoodButton("Fish"));
    EXPECT_TRUE(Game().foodList.empty());
    // Still true, so the tap did not begin a feeding that would lock the buttons.
    EXPECT_TRUE(Game().canClickButton);
    EXPECT_FALSE(Played("FcWrong"));
    EXPECT_FALSE(GameFaultLogged());
}

// The hand after the tutorial shows which button feeds the penguin: the one of the food at its
// beak, whichever that is; a wrong tap gets a "no" a child can see.
TEST_F(FeedThePenguin, TheDemonstrationPointsAtTheFoodAtTheBeakAndAWrongTapGetsAShakeOfTheHead) {
    std::set<std::string> heads;
    // Several seeds put different foods at the beak, so a hand that always pointed at the same
    // button would fail.
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        Prefs::DeleteKey("FoodCollectingTut");
        MiniGameManager::opened = false;  // a first visit each time
        OpenFeeding(seed, false);
        Seconds(1.0f);  // the tutorial opens
        Tap("Canvas/PopUps/PopUpTutorial/AnimationHolder/Body/ButtonsHolder/ButtonClose");
        Seconds(1.5f);
        const GestureDemo& demo = Object("Canvas/GestureDemo").Require<GestureDemo>();
        ASSERT_TRUE(demo.playing());
        heads.insert(HeadKey());
        const Vec2 button = ScreenOf(FoodButton(HeadKey()));
        const Transform& hand = demo.transform().Require("Hand");
        int presses = 0;
        for (int frame = 0; frame < 60 * 4; ++frame, Frames(1)) {
            if (hand.localScale().x >= 1) continue;  // the finger is up, on its way
            // The hand's own origin is its fingertip. It is taken through the canvas to screen
            // pixels, the same space as the button's position, and may miss by less than 40.
            const Vec2 tip = CanvasOf(hand)->CanvasToScreen(LocalToCanvas(hand).MultiplyPoint(Vec3{}).xy());
            EXPECT_LT(Vec2::Distance(tip, button), 40) << HeadKey() << " at frame " << frame;
            ++presses;
        }
        // Without a single press seen, the loop would have compared nothing and passed.
        EXPECT_GT(presses, 0);
    }
    EXPECT_GT(heads.size(), 1u) << "rounds with other foods than the first button's at the beak";

    Prefs::SetInt("FoodCollectingTut", 1);
    OpenFeeding(1);
    StartPlaying();
    audio->ClearPlayed();
    TapObject(FoodButton(OtherKey(HeadKey())));
    // Read straight after the tap, because the shake of the head is short: a second later the
    // penguin is idle again.
    EXPECT_EQ(AnimatorOf("FeedTheAnimalHolder/PetHolder").GetCurrentStateName(0), "FeedTheAnimalPetNo");
    EXPECT_TRUE(Played("FcWrong"));
    Seconds(1.0f);
    EXPECT_EQ(AnimatorOf("FeedTheAnimalHolder/PetHolder").GetCurrentStateName(0), "FeedTheAnimalPetIdle");
    EXPECT_EQ(ButtonsScript::playerScore, 0);
}

}  // namespace
}  // namespace md::test
