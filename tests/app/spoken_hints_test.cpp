// SPDX-License-Identifier: MIT
// The words a child needs are read aloud when they show: the hints of the games, the shopping
// list's "All done!" and the name of the game card that comes to rest in the middle.

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/audio/Speech.h"
#include "engine/core/Scene.h"
#include "engine/platform/Options.h"
#include "games/everyday/shopping/ToDoScript.h"
#include "mainscene/ScrollRectSnapController.h"
#include "tests/app/GameSessionTest.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

struct ShownWordsCase {
    const char* what;
    const char* scene;
    const char* prefs;
    std::function<void()> bringAbout;  // what the child did for the words to show
    const char* words;
};

void FinishTheShoppingList() {
    ToDoScript& list = ToDoScript::Instance();
    for (size_t i = 0; i < ToDoScript::kCategories.size(); ++i)
        while (ToDoScript::quantity[i] > 0) list.UpdateToDoList(ToDoScript::kCategories[i]);
    list.CheckTheList();
}

const ShownWordsCase kShownWords[] = {
    {"the eating stage's hint", "MiniGameFoodMaker", R"({"FoodMakerTut": 1})",
     [] {
         // Straight to the eating stage, past the mixer, whose collider goes away meanwhile.
         AllowLoggedWarnings("MixerBottom");
         Find::Require("Canvas").Require<Animator>().SetTrigger("ActivateBiteMode");
     },
     "Tap the cookie to eat it up!"},
    {"the finished shopping list", "MiniGameShopping", R"({"ShoppingTut": 1})", FinishTheShoppingList, "All done!"},
    {"the hint to the cash register", "MiniGameShopping", "{}", FinishTheShoppingList, "Go to the cash register!"},
    {"the card that stops in the middle", "MainScene", "{}",
     [] { Find::Require("Canvas/Games/Viewport/ScrollView/Content").Require<ScrollRectSnapController>().ForwardButtonPressed(); },
     "Magic Mixer"},
};

class ShownWords : public GameSessionTest, public ::testing::WithParamInterface<ShownWordsCase> {
protected:
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) session->Frame(1.0 / 60.0);
    }
    static bool Said(const std::string& words) {
        for (const std::string& phrase : Speech::Said())
            if (phrase.find(words) != std::string::npos) return true;
        return false;
    }
};

TEST_P(ShownWords, AreReadAloudWhenTheyShow) {
    const ShownWordsCase& c = GetParam();
    dir.Write("prefs.json", c.prefs);
    OptionsError error;
    auto options = ParseOptions({"--headless", "--scene", c.scene, "--seed", "5", "--now", "2021-06-10T10:00:00", "--prefs", dir / "prefs.json"},
                                error);
    ASSERT_TRUE(options) << error.message;
    session = std::make_unique<GameSession>(MarketDaySetup());
    session->Begin(*options);
    Seconds(2);
    EXPECT_FALSE(Said(c.words)) << "not before they show";
    c.bringAbout();
    Seconds(2.5);
    EXPECT_TRUE(Said(c.words)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Games, ShownWords, ::testing::ValuesIn(kShownWords), [](const auto& info) {
    std::string name;
    for (char ch : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name;
});

}  // namespace
}  // namespace md::test
