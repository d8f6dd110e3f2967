// SPDX-License-Identifier: MIT
// The magic potion stage of the food maker on its real scene: recipes, pours, the spoilt mix and
// its swap, completion and the tutorial.

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "games/everyday/foodmaker/ItemDragFoodMaker.h"
#include "games/everyday/foodmaker/MagicPotionManager.h"
#include "games/everyday/foodmaker/PotionScript.h"
#include "tests/shell/GameTest.h"

namespace md::test {
namespace {

constexpr const char* kGame = "Canvas/MagicPotionGame";

class MagicPotionTest : public GameTest {
protected:
    // Only defines the scene. Opening waits for OpenKitchen, because the preference and the seed
    // have to be in place first.
    void SetUp() override {
        GameTest::SetUp();
        DefineSceneFromFile("MiniGameFoodMaker");
    }

    // The tutorial mark and the seed come before the open, since the start reads the one and draws
    // the recipe with the other. With `tutorialSeen` false the stored preference is left as the
    // test made it.
    void OpenKitchen(unsigned seed = 1, bool tutorialSeen = true) {
        if (tutorialSeen) Prefs::SetInt(MagicPotionManager::kTutorialKey, 1);
        Random::Seed(seed);
        Open("MiniGameFoodMaker");
        Seconds(0.2f);  // the first mission is set up 0.1 s after the start
        audio->ClearPlayed();
    }

    // Dereferenced without a check, so call it only after OpenKitchen, when the scene has its
    // manager.
    static MagicPotionManager& Manager() { return *MagicPotionManager::magicPotionManager; }
    static SceneObject& Bottle(int potion) { return Object(std::string(kGame) + "/Potion" + std::to_string(potion)); }
    static PotionScript& BottleScript(int potion) { return Bottle(potion).Require<PotionScript>(); }
    static PotionScript& Slot(int i) { return Manager().missionItems[i]->Require<PotionScript>(); }
    // Only the first three entries are potions; the fourth, recipeItems[3], is the index of the
    // resulting cookie.
    static std::array<int, 3> Recipe() { return {Manager().recipeItems[0], Manager().recipeItems[1], Manager().recipeItems[2]}; }
    // Gives the lowest free index, so the choice is repeatable: a recipe of 0, 1 and 3 yields 2.
    static int NotInRecipe() {
        const auto r = Recipe();
        for (int p = 0; p < MagicPotionManager::kPotionCount; ++p)
            if (std::find(r.begin(), r.end(), p) == r.end()) return p;
        throw std::logic_error("every potion is in the recipe");
    }
    // Children 0 and 1 are the marks. This is not the opposite of NoMarks: with just one of them
    // showing, both helpers return false.
    static bool MarksShown(SceneObject& o) {
        return o.transform().GetChild(0).gameObject().activeSelf() && o.transform().GetChild(1).gameObject().activeSelf();
    }
    static bool NoMarks(SceneObject& o) {
        return !o.transform().GetChild(0).gameObject().activeSelf() && !o.transform().GetChild(1).gameObject().activeSelf();
    }
    // Handed to OnTriggerEnter2D to stand for a touch, and checked for being enabled, which it is
    // only while the mixer takes bottles.
    static Collider2D& MixerBottom() { return Object(MagicPotionManager::kMixerBottomPath).Require<BoxCollider2D>(); }
    static Vec2 MixerPoint() { return ScreenPointOf(Object(MagicPotionManager::kMixerBottomPath)); }

    // A finger picks the bottle up and carries it onto the mixer until it starts to pour; the
    // finger lets go at once, or after `holdAfter` seconds.
    static void CarryToMixer(int potion, float holdAfter = 0) {
        Input::QueuePointer(Input::PointerAction::Down, ScreenPointOf(Bottle(potion)));
        Frames(1);
        Input::QueuePointer(Input::PointerAction::Move, MixerPoint());
        // Waits for the bottle's own `pouring` flag instead of a fixed time, as bottles start at
        // different distances. If the limit is hit, the helper returns with the finger still down.
        for (int frames = 0; !BottleScript(potion).pouring; ++frames) {
            ASSERT_LT(frames, 120) << "potion " << potion << " never reached the mixer";
            Frames(1);
        }
        Seconds(holdAfter);
        Input::QueuePointer(Input::PointerAction::Up, MixerPoint());
        Frames(1);
    }
    // The whole pour by hand, until it has been judged and the bottles are free again.
    static void PourByHand(int potion) {
        CarryToMixer(potion);
        WaitUntilFree();
    }
    // The flag stays set through a wrong pour's swap as well, so on return a new recipe is already
    // in place. Returns at once when nothing is being poured.
    static void WaitUntilFree() {
        for (int frames = 0; Manager().pouringSequenceStarted; ++frames) {
            ASSERT_LT(frames, 400);
            Frames(1);
        }
    }
    // Frames until the condition holds, at most `limit`.
    template <class Condition>
    static int FramesUntil(Condition done, int limit = 600) {
        int frames = 0;
        while (!done() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(MagicPotionTest, FirstMissionShowsTheRecipeInItsSlotsAndResult) {
    OpenKitchen(3);
    const MagicPotionManager& m = Manager();
    EXPECT_TRUE(m.firstTimeStarted);
    EXPECT_FALSE(m.pouringSequenceStarted);
    EXPECT_TRUE(MixerBottom().enabled());
    // A recipe row holds three potion indices followed by the cookie index, which is why the loop
    // stops at 3 and the result uses recipe[3].
    const auto& recipe = MagicPotionManager::kRecipes[m.recipeNumber];
    EXPECT_EQ(m.recipeItems, recipe);
    EXPECT_EQ(m.usedIndices, std::vector<int>(recipe.begin(), recipe.begin() + 3));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Slot(i).potionIndex, recipe[i]);
        EXPECT_FALSE(Slot(i).potionUsed);
        EXPECT_EQ(Slot(i).gameObject().Require<Image>().sprite, m.allPotions[recipe[i]]);
        EXPECT_TRUE(NoMarks(Slot(i).gameObject()));
    }
    EXPECT_EQ(m.missionResult->Require<Image>().sprite, m.coockies[recipe[3]]);
    // The draw is also kept outside the manager, where the next game can read it and avoid it.
    EXPECT_EQ(GlobalVariables::lastRecipeGenerated, m.recipeNumber);
}

TEST_F(MagicPotionTest, TwoRecipesInARowAreNeverTheSame) {
    for (unsigned seed : {1u, 2u, 7u}) {
        SCOPED_TRACE(seed);
        OpenKitchen(seed);
        std::array<bool, MagicPotionManager::kRecipeCount> seen{};
        for (int draw = 0; draw < 60; ++draw) {
            const int before = Manager().recipeNumber;
            // Draws directly, without a swap, so that 60 draws take no playing time.
            Manager().PickRecipe();
            ASSERT_NE(Manager().recipeNumber, before);
            seen[Manager().recipeNumber] = true;
        }
        // Every recipe must turn up as well; merely switching between two would also avoid
        // repeats.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), MagicPotionManager::kRecipeCount);
    }
}

TEST_F(MagicPotionTest, ANewGameInTheSameRunNeverStartsWithTheLastRecipe) {
    for (int last = 0; last < MagicPotionManager::kRecipeCount; ++last) {
        for (unsigned seed : {1u, 5u}) {
            // Set before the open, because the starting draw is what has to avoid it.
            GlobalVariables::lastRecipeGenerated = last;
            OpenKitchen(seed);
            EXPECT_NE(Manager().recipeNumber, last) << "seed " << seed;
        }
    }
    // And straight from one game to the next.
    OpenKitchen(9);
    const int previous = Manager().recipeNumber;
    // The same seed restarts the same random sequence, so only the remembered recipe keeps the
    // second game off the first one's draw.
    OpenKitchen(9);
    EXPECT_NE(Manager().recipeNumber, previous);
}

TEST_F(MagicPotionTest, TheThreePotionsInAnyOrderCompleteTheRecipe) {
    // Must start sorted: next_permutation then runs through all six orders and returns false after
    // the last, which ends the loop.
    std::array<int, 3> order = {0, 1, 2};
    do {
        SCOPED_TRACE(testing::Message() << "slots " << order[0] << order[1] << order[2]);
        Prefs::DeleteAll();
        OpenKitchen(4);
        const auto recipe = Recipe();
        for (int n = 0; n < 3; ++n) {
            const int slot = order[n];
            // `order` holds slots, not potions. The order 2, 0, 1 pours the potion of the third
            // slot first, and that slot must get the tick.
            PourByHand(recipe[slot]);
            EXPECT_EQ(PlayCount("ItemDrop"), n + 1);
            EXPECT_TRUE(Slot(slot).potionUsed);
            EXPECT_TRUE(MarksShown(Slot(slot).gameObject()));
        }
        EXPECT_TRUE(Log::Captured("Game finished!"));
        EXPECT_EQ(Prefs::GetInt(MagicPotionManager::kTutorialKey), 1);
        EXPECT_TRUE(Manager().tutorialWatched);
        // With the collider off, no further bottle can set off a pour in a finished mixer.
        EXPECT_FALSE(MixerBottom().enabled());
        EXPECT_TRUE(MarksShown(*Manager().missionResult));
        const SpriteRef cookie = Manager().coockies[Manager().recipeItems[3]];
        EXPECT_EQ(Manager().coockieReference0->Require<Image>().sprite, cookie);
        EXPECT_EQ(Manager().coockieReference1->Require<Image>().sprite, cookie);
        EXPECT_EQ(AnimatorOf(std::string(kGame) + "/Mixer").GetCurrentStateName(), "MixerTopRotateDown");
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(MagicPotionTest, FinishedFollowsThreeAndAHalfSecondsAfterTheLastCorrectPour) {
    OpenKitchen(6);
    // Two slots are ticked by hand and the third potion is judged directly, so the time is counted
    // from the judgement with no glide or tipping in it.
    Slot(0).potionUsed = Slot(1).potionUsed = true;
    Manager().pouringSequenceStarted = true;
    Manager().CheckIfPotionIsMission(Slot(2).potionIndex);
    Animator& mixer = AnimatorOf(std::string(kGame) + "/Mixer");
    const int frames = FramesUntil([&] { return mixer.IsInState("MixerFinished"); });
    // The wait is counted in whole frames, so it may miss the exact time by about one; 1.5 frames
    // covers that.
    EXPECT_NEAR(frames * kFrame, 3.5f, 1.5f * kFrame);
}

struct SpoiltCase {
    const char* name;
    bool alreadyTicked;  // the potion of a slot that is ticked, else one the recipe does not need
};

class SpoiltMixTest : public MagicPotionTest, public ::testing::WithParamInterface<SpoiltCase> {};

TEST_P(SpoiltMixTest, SwapsInANewRecipeAfterThePuffAndTheTicksAreLost) {
    OpenKitchen(8);
    const auto before = Recipe();
    const int beforeNumber = Manager().recipeNumber;
    // One correct pour first, so that there is a tick for the spoilt mix to lose.
    PourByHand(before[1]);
    ASSERT_TRUE(Slot(1).potionUsed);
    audio->ClearPlayed();

    // A potion that is already ticked counts as wrong too, although the recipe contains it.
    const int wrong = GetParam().alreadyTicked ? before[1] : NotInRecipe();
    // The judgement is called without a bottle, so the flag that a pour would have set is set
    // here; the wait below relies on it being cleared.
    Manager().pouringSequenceStarted = true;
    Manager().CheckIfPotionIsMission(wrong);
    EXPECT_FALSE(Played("ItemDrop"));
    // A wrong pour does not free the bottles when it is judged; they stay locked until the new
    // recipe is in.
    EXPECT_TRUE(Manager().pouringSequenceStarted);

    // The old recipe and its tick stay through the puff and the swap animation.
    Seconds(0.7f);
    EXPECT_TRUE(Object(std::string(kGame) + "/Puff").Require<ParticleSystem>().isPlaying());
    const int frames = FramesUntil([] { return !Manager().pouringSequenceStarted; });
    // The 0.7 s already waited stands on both sides, so the loop itself should take 1.54 s, and
    // the bottles are free 2.24 s after the judgement.
    EXPECT_NEAR(0.7f + frames * kFrame, 0.7f + 1.2f + 0.34f, 1.5f * kFrame);

    EXPECT_NE(Manager().recipeNumber, beforeNumber);
    EXPECT_EQ(GlobalVariables::lastRecipeGenerated, Manager().recipeNumber);
    for (int i = 0; i < 3; ++i) {
        // Holds even where the new recipe shares a potion with the old one: ticks are not carried
        // over.
        EXPECT_FALSE(Slot(i).potionUsed);
        EXPECT_TRUE(NoMarks(Slot(i).gameObject()));
        EXPECT_EQ(Slot(i).potionIndex, Manager().recipeItems[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Pours, SpoiltMixTest,
                         ::testing::Values(SpoiltCase{"NotInTheRecipe", false}, SpoiltCase{"AlreadyTicked", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MagicPotionTest, AWrongBottlePouredByHandSpoilsTheMix) {
    OpenKitchen(10);
    const int before = Manager().recipeNumber;
    // Takes the whole way by finger, from press to swap, where the spoilt mix test above calls the
    // judgement directly.
    PourByHand(NotInRecipe());
    EXPECT_NE(Manager().recipeNumber, before);
    EXPECT_FALSE(Played("ItemDrop"));
    EXPECT_FALSE(Log::Captured("Game finished!"));
}

TEST_F(MagicPotionTest, ABottleTouchingTheMixerDuringAPourOrASwapIsIgnored) {
    OpenKitchen(11);
    const int wrong = NotInRecipe();
    // The next index, wrapping to 0 after the last potion, so it always differs from the bottle
    // being poured. Whether the recipe needs it does not matter.
    const int other = (wrong + 1) % MagicPotionManager::kPotionCount;
    // Returns while the pour is still running, which the first round of the loop needs.
    CarryToMixer(wrong);
    for (const char* moment : {"pour", "swap"}) {
        SCOPED_TRACE(moment);
        ASSERT_TRUE(Manager().pouringSequenceStarted);
        BottleScript(other).OnPointerDown({});
        EXPECT_FALSE(BottleScript(other).holdingThisPotion);
        EXPECT_FALSE(Bottle(other).Require<BoxCollider2D>().enabled());
        // The touch is reported by hand, because a disabled collider would not report one. The
        // bottle must refuse it by itself.
        BottleScript(other).OnTriggerEnter2D(MixerBottom());
        EXPECT_FALSE(BottleScript(other).pouring);
        Seconds(0.5f);  // the wrong pour is judged: the swap runs
    }
    WaitUntilFree();
    EXPECT_FALSE(BottleScript(other).pouring);
}

struct GlideCase {
    const char* name;
    // (-2, 1.5) lies 2.5 units away and makes the bottle glide; 0.03 is close enough to count as
    // arrived.
    Vec2 offset;      // from the pouring spot, world units
    bool snapped;     // ends at depth 10, else at its own depth
};

class GlideTest : public MagicPotionTest, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(GlideTest, ABottleEndsOnThePouringSpot) {
    OpenKitchen(12);
    const int potion = Recipe()[0];
    Transform& bottle = Bottle(potion).transform();
    const Vec3 spot = Manager().potionPouringPosition->transform().position();
    const float ownDepth = bottle.position().z;
    bottle.SetPosition({spot.x + GetParam().offset.x, spot.y + GetParam().offset.y, ownDepth});
    // The mixer's trigger is bypassed, so the flag it would have set is set here before the glide
    // starts.
    BottleScript(potion).pouring = true;
    BottleScript(potion).GoToPouringPositionAndPour();
    Animator& animator = Bottle(potion).Require<Animator>();
    FramesUntil([&] { return animator.IsInState("PotionPour"); });
    // FramesUntil gives up silently, so this makes sure that the pour really began before the
    // position is compared.
    ASSERT_TRUE(animator.IsInState("PotionPour"));
    // A glide ends exactly on the spot at depth 10. A bottle that was near enough is not moved at
    // all and keeps both its 0.03 offset and its own depth.
    EXPECT_EQ(bottle.position(), GetParam().snapped ? Vec3(spot.x, spot.y, 10)
                                                    : Vec3(spot.x + GetParam().offset.x, spot.y + GetParam().offset.y, ownDepth));

    // The pour is judged 0.32 s after the bottle tips over.
    const int frames = FramesUntil([] { return Slot(0).potionUsed; });
    EXPECT_NEAR(frames * kFrame, 0.32f, 1.5f * kFrame);
    EXPECT_FALSE(BottleScript(potion).pouring);
    // The speed has to be back after the pour: with a speed of zero the bottle could neither
    // follow a finger nor spring home.
    EXPECT_EQ(Bottle(potion).Require<ItemDragFoodMaker>().draggingSpeed, BottleScript(potion).startSpeed);
}

INSTANTIATE_TEST_SUITE_P(Starts, GlideTest,
                         ::testing::Values(GlideCase{"FarAway", {-2, 1.5f}, true}, GlideCase{"AlreadyThere", {0.03f, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MagicPotionTest, ABottleLetGoWhileItGlidesPoursThenComesHome) {
    OpenKitchen(13);
    const int potion = Recipe()[2];
    const Vec3 home = Bottle(potion).Require<ItemDragFoodMaker>().startPosition;
    CarryToMixer(potion);  // the finger lets go as soon as the glide begins
    // Letting go does not cancel a pour that has begun.
    EXPECT_TRUE(BottleScript(potion).pouring);
    WaitUntilFree();
    EXPECT_TRUE(Slot(2).potionUsed);
    Seconds(3);
    // Home is the remembered x and y at depth 10, as for every picture that springs back, and not
    // the depth it started with.
    EXPECT_EQ(Bottle(potion).transform().localPosition(), Vec3(home.x, home.y, 10));
    EXPECT_FALSE(Bottle(potion).Require<BoxCollider2D>().enabled());
}

TEST_F(MagicPotionTest, ABottleStillHeldAfterItsPourComesHomeWhenLetGo) {
    OpenKitchen(14);
    const int potion = Recipe()[1];
    const Vec3 home = Bottle(potion).Require<ItemDragFoodMaker>().startPosition;
    // The second of holding outlasts the glide and the pour, so the judgement falls while the
    // finger is still down.
    CarryToMixer(potion, 1.0f);
    EXPECT_FALSE(Manager().pouringSequenceStarted);
    Seconds(3);
    EXPECT_EQ(Bottle(potion).transform().localPosition(), Vec3(home.x, home.y, 10));
}

TEST_F(MagicPotionTest, TheTutorialOpensAtEveryStartUntilARecipeIsDone) {
    // -1 stands for no stored value at all. Only exactly 1 keeps the tutorial closed; 0 and even 2
    // still open it.
    const std::pair<int, bool> cases[] = {{-1, true}, {0, true}, {2, true}, {1, false}};
    for (auto [stored, opens] : cases) {
        SCOPED_TRACE(stored);
        Prefs::DeleteAll();
        if (stored >= 0) Prefs::SetInt(MagicPotionManager::kTutorialKey, stored);
        // Passing false keeps the helper from writing 1 over the value under test.
        OpenKitchen(1, false);
        Seconds(1);
        EXPECT_EQ(Active("Canvas/PopUps/PopUpTutorial"), opens);
        EXPECT_EQ(Manager().tutorialWatched, !opens);
    }
}

}  // namespace
}  // namespace md::test
