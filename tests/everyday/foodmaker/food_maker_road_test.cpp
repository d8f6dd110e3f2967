// SPDX-License-Identifier: MIT
// The food maker played through the command-line door: the recipe read from the dump, the three
// potions dragged onto the mixer (or, without dragging, each bottle and then the mixer tapped or
// pressed with the keys), the
// cookie eaten bite by bite, up to the win screen over the table it was eaten at.

#include "games/everyday/foodmaker/BiteScript.h"
#include "tests/everyday/CommandLinePlay.h"

namespace md::test {
namespace {

constexpr const char* kGame = "Canvas/MagicPotionGame";
constexpr const char* kCookie = "Canvas/EatTheFood/Bite6/Bite5/Bite4/Bite3/Bite2/Bite1/Cookie";

class FoodMakerRoad : public CommandLinePlay, public ::testing::WithParamInterface<Hand> {
protected:
    void Begin(const std::string& seed) { CommandLinePlay::Begin("MiniGameFoodMaker", seed, 1.0); }

    std::vector<int> Recipe() const {
        const auto& items = At("MagicPotionManager")["recipeItems"];
        return {items[0].get<int>(), items[1].get<int>(), items[2].get<int>()};
    }
    int RecipeNumber() const { return At("MagicPotionManager")["recipeNumber"]; }
    static std::string Slot(int i) { return std::string(kGame) + "/MissionBoard/Missions/Slot" + std::to_string(i + 1); }
    bool Ticked(int slot) const {
        return At(Slot(slot))["potionUsed"] && At(Slot(slot) + "/Tick")["activeInHierarchy"] && At(Slot(slot) + "/Glow")["activeInHierarchy"];
    }
    // The bottle of a potion: the one whose PotionScript has that number.
    std::string BottleOf(int potion) const {
        for (const auto& child : At(kGame)["children"])
            if (child.contains("potion") && child["potion"] == true && child["potionIndex"] == potion) return child["path"];
        throw std::runtime_error("no bottle holds potion " + std::to_string(potion));
    }
    // Takes the bottle to the mixer, by taps or by a drag, and waits `settle` seconds.
    void Pour(int potion, double settle) {
        const Vec2 mixer = OnScreen(std::string(kGame) + "/MixerBottom");
        if (GetParam() != Hand::Drags) PutWithout(GetParam(), OnScreen(BottleOf(potion)), mixer, settle);
        else Drag(OnScreen(BottleOf(potion)), mixer, 0.7, settle);
    }
    // Pours and waits until the bottles are free again.
    void PourOut(int potion, double settle = 2.6) {
        Pour(potion, settle);
        ASSERT_FALSE(At("MagicPotionManager")["pouringSequenceStarted"]) << "potion " << potion;
    }
    int NotIn(const std::vector<int>& recipe) const {
        for (int p = 0; p < 8; ++p)
            if (std::find(recipe.begin(), recipe.end(), p) == recipe.end()) return p;
        throw std::logic_error("every potion is in the recipe");
    }
    void EatUp() {
        // The mixer closes, "Finished" comes 3.5 s after the last pour, then the eating stage.
        for (int tries = 0; !At("Canvas/EatTheFood")["activeInHierarchy"]; ++tries) {
            ASSERT_LT(tries, 20) << "the eating stage never came";
            Wait(0.5);
            dump = DumpState();
        }
        Wait(1.0);  // until it has grown in
        dump = DumpState();
        for (int bites = 0; At(kCookie)["maskHolder"].is_string(); ++bites) {
            ASSERT_LT(bites, 10);
            Press(GetParam(), OnScreen(kCookie), 0.2);
        }
    }
    void ExpectWinScreen() {
        Wait(1.5);
        dump = DumpState();
        ASSERT_TRUE(At("Canvas/WinHolder")["activeInHierarchy"]);
        EXPECT_EQ(At("Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText")["text"], BiteScript::kWinText);
        EXPECT_EQ(DumpObject(dump, "Canvas/EatTheFood"), nullptr);
        // The eaten cookie leaves its plate on the table behind the win screen, not an empty room.
        EXPECT_TRUE(At("Canvas/Table/Plate")["activeInHierarchy"]);
        EXPECT_EQ(At("Canvas/Table")["localScale"][0], 1.0);
        EXPECT_EQ(dump["prefs"]["FoodMakerTut"], 1);
    }
};

TEST_P(FoodMakerRoad, FromTheRecipeThroughTheMixerToTheLastBite) {
    Begin("31");
    dump = DumpState();
    ASSERT_TRUE(At("Canvas/PopUps/PopUpTutorial")["activeInHierarchy"]);
    CloseTutorial(GetParam());
    ASSERT_FALSE(At("Canvas/PopUps/PopUpTutorial")["activeInHierarchy"]);

    const std::vector<int> recipe = Recipe();
    for (int slot : {2, 0, 1}) {
        PourOut(recipe[slot]);
        EXPECT_TRUE(Ticked(slot)) << "slot " << slot;
    }
    EXPECT_TRUE(Played("ItemDrop"));
    EXPECT_TRUE(Log::Captured("Game finished!"));
    EatUp();
    EXPECT_TRUE(Played("Bite"));
    ExpectWinScreen();
}

TEST_P(FoodMakerRoad, AWrongPotionFirstSwapsTheRecipe) {
    dir.Write("prefs.json", R"({"FoodMakerTut": 1})");
    Begin("32");
    dump = DumpState();
    ASSERT_FALSE(At("Canvas/PopUps/PopUpTutorial")["activeInHierarchy"]);
    const std::vector<int> first = Recipe();
    const int firstNumber = RecipeNumber();

    PourOut(NotIn(first), 3.2);
    EXPECT_NE(RecipeNumber(), firstNumber);
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(Ticked(slot));

    const std::vector<int> recipe = Recipe();
    for (int slot = 0; slot < 3; ++slot) PourOut(recipe[slot]);
    EatUp();
    ExpectWinScreen();
}

// A spoilt mix starts the new recipe clean, every poured potion colours the mixer, a refused one
// shakes, and a ticked slot still shows its potion.
TEST_P(FoodMakerRoad, AfterASpoiltMixTheNewRecipeStartsCleanAndEveryPourShows) {
    dir.Write("prefs.json", R"({"FoodMakerTut": 1})");
    Begin("33");
    dump = DumpState();
    const std::vector<int> first = Recipe();
    const nlohmann::json before = At(std::string(kGame) + "/Mixer/Liquid")["color"];
    PourOut(first[0]);
    ASSERT_TRUE(Ticked(0));
    EXPECT_NE(At(std::string(kGame) + "/Mixer/Liquid")["color"], before) << "the liquid takes the potion's colour";
    // The sparkle of a ticked slot leaves its potion in sight: it covers little of the slot.
    const auto& slot = At(Slot(0))["screenRect"];
    const auto& glow = At(Slot(0) + "/Glow")["screenRect"];
    const float overlapX = std::max(0.0f, std::min(slot[0].get<float>() + slot[2].get<float>(), glow[0].get<float>() + glow[2].get<float>()) -
                                              std::max(slot[0].get<float>(), glow[0].get<float>()));
    const float overlapY = std::max(0.0f, std::min(slot[1].get<float>() + slot[3].get<float>(), glow[1].get<float>() + glow[3].get<float>()) -
                                              std::max(slot[1].get<float>(), glow[1].get<float>()));
    EXPECT_LT(overlapX * overlapY, 0.25f * slot[2].get<float>() * slot[3].get<float>());

    const std::string wrong = BottleOf(NotIn(first));
    Pour(NotIn(first), 0);
    bool shook = false;
    for (int frame = 0; frame < 180 && !shook; ++frame) {
        Wait(kFrame);
        shook = DumpObject(DumpState(), wrong)->value("shaking", false);
    }
    EXPECT_TRUE(shook) << "a refused bottle shakes its head";
    Wait(3.0);
    dump = DumpState();
    ASSERT_FALSE(At("MagicPotionManager")["pouringSequenceStarted"]);
    for (int s = 0; s < 3; ++s) {
        EXPECT_FALSE(Ticked(s)) << "slot " << s;
        EXPECT_FALSE(At(Slot(s) + "/Tick")["activeInHierarchy"]) << "slot " << s;
    }
}

INSTANTIATE_TEST_SUITE_P(Hands, FoodMakerRoad, ::testing::Values(Hand::Drags, Hand::Taps, Hand::Keys),
                         [](const auto& info) { return HandName(info.param); });

}  // namespace
}  // namespace md::test
