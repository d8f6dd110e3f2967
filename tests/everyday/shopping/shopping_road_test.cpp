// SPDX-License-Identifier: MIT
// The shopping game played through the command-line door, as a bot would: the real scene opened
// with --scene, the drawn list read from the state dump, and every touch an input-script command
// at screen pixels worked out from the dump's world positions; with drags, by taps only and by keys
// only (an article and then the basket pressed, the store scrolled with its arrow buttons).

#include <filesystem>

#include "engine/audio/Speech.h"
#include "engine/core/Engine.h"
#include "games/everyday/shopping/ToDoScript.h"
#include "menu/AnimationEvents.h"
#include "tests/everyday/CommandLinePlay.h"

namespace md::test {
namespace {

// Where a finger scrolls the store: the floor, clear of the cart and the list.
constexpr float kFloorY = 60;
constexpr float kSeeLeft = 330, kSeeRight = 1180;

class ShoppingRoad : public CommandLinePlay {
protected:
    void Begin(const std::string& seed, double settle = 1.2, std::vector<std::string> more = {}) {
        CommandLinePlay::Begin("MiniGameShopping", seed, settle, std::move(more));
    }
    // The row of the list for a category: its article and count as shown.
    std::pair<std::string, int> Row(const std::string& tag) const {
        const std::string row = std::string("Canvas/List/Row") + tag;
        const std::string label = At(row + "/Count")["text"];
        EXPECT_EQ(label.rfind("x ", 0), 0u) << label;
        return {At(row + "/Picture")["sprite"], std::stoi(label.substr(2))};
    }
    static std::string SlotPath(const std::string& tag, const std::string& article) {
        return "Canvas/StoreScroll/Content/Shelf" + tag + "/" + article;
    }
    // The shop item resting in a slot: the newest child that is one.
    std::string ItemPath(const std::string& slot) const {
        std::string found;
        for (const auto& child : At(slot)["children"])
            if (Has(child, "ItemDragShopping")) found = child["path"];
        if (found.empty()) throw std::runtime_error("\"" + slot + "\" holds no shop item");
        return found;
    }
    // Scrolls the store until the item is in view and returns the item's path.
    std::string BringIntoView(const std::string& slot) {
        for (int tries = 0; tries < 12; ++tries) {
            const std::string item = ItemPath(slot);
            const float x = OnScreen(item).x;
            if (x >= kSeeLeft && x <= kSeeRight) return item;
            ScrollStore(x > kSeeRight, 1.8);
        }
        throw std::runtime_error("could not scroll \"" + slot + "\" into view");
    }
    void DropInBasket(const std::string& item) {
        if (hand != Hand::Drags) PutWithout(hand, OnScreen(item), OnScreen("Canvas/Basket"), 2.5);
        else Drag(OnScreen(item), OnScreen("Canvas/Basket"), 0.8, 2.5);
    }
    // Scrolls the store a shelf on (towards the till) or back.
    void ScrollStore(bool on, double settle) {
        if (hand != Hand::Drags) Press(hand, OnScreen(on ? "Canvas/ButtonStoreOn" : "Canvas/ButtonStoreBack"), settle);
        else Drag({850, kFloorY}, {on ? 550.0f : 1150.0f, kFloorY}, 0.5, settle);
    }
    // From the tutorial through the list and the till to the win screen.
    void PlayToTheWinScreen();
    // Every phrase the voice said, as the log has it.
    static std::vector<std::string> SaidInLog() {
        std::vector<std::string> said;
        for (const std::string& line : Log::TakeCaptured())
            if (const auto at = line.find("say: "); at != std::string::npos) said.push_back(line.substr(at + 5));
        return said;
    }
    Hand hand = Hand::Drags;
};

void ShoppingRoad::PlayToTheWinScreen() {
    ASSERT_TRUE(At("Canvas/PopUps/PopUpTutorial")["activeInHierarchy"]);
    CloseTutorial(hand);
    ASSERT_FALSE(At("Canvas/PopUps/PopUpTutorial")["activeInHierarchy"]);

    for (const char* tag : ToDoScript::kCategories) {
        auto [article, count] = Row(tag);
        ASSERT_GE(count, 1);
        for (int left = count - 1; left >= 0; --left) {
            DropInBasket(BringIntoView(SlotPath(tag, article)));
            ASSERT_EQ(Row(tag).second, left) << tag << " " << article;
        }
        EXPECT_TRUE(At(std::string("Canvas/List/Row") + tag + "/Marks/Tick")["activeInHierarchy"]);
    }
    EXPECT_TRUE(At("Canvas/List")["listIsEmpty"]);
    EXPECT_TRUE(Log::Captured("Sve namirnice su kupljene, idi na kasu!"));

    // On to the cash register at the end of the aisle: the drawer opens when it reaches the list.
    for (int tries = 0; At("Canvas/CashRegister/Drawer")["state"] == "Closed"; ++tries) {
        ASSERT_LT(tries, 20);
        ScrollStore(true, 1.5);
    }
    EXPECT_TRUE(Log::Captured("Kliknite na novcanik da bi ste platili"));
    Press(hand, OnScreen("Canvas/CashRegister/Drawer/Wallet"), 3.5);

    EXPECT_TRUE(Played("CashRegister"));
    ASSERT_TRUE(At("Canvas/WinHolder")["activeInHierarchy"]);
    EXPECT_EQ(dump["prefs"]["ShoppingTut"], 1);
}

class ShoppingRoadByHand : public ShoppingRoad, public ::testing::WithParamInterface<Hand> {};

TEST_P(ShoppingRoadByHand, FromTheDrawnListThroughTheCheckoutToTheWinScreen) {
    hand = GetParam();
    Begin("21");
    PlayToTheWinScreen();
    EXPECT_EQ(At("Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText")["text"], "Congratulations!\nYou got all the items");
}

INSTANTIATE_TEST_SUITE_P(Hands, ShoppingRoadByHand, ::testing::Values(Hand::Drags, Hand::Taps, Hand::Keys),
                         [](const auto& info) { return HandName(info.param); });

// The same road in Spanish and in German: the win screen writes, and the voice says, the child's
// language; the scene keeps its English.
TEST_F(ShoppingRoad, InTheChildsLanguageTheWinTextAndTheVoiceAreHers) {
    struct Case {
        const char* language;
        const char* winText;
        const char* tutorial;  // as the voice reads the tutorial popup
    };
    const Case cases[] = {
        {"es", "¡Enhorabuena!\nTienes todas las cosas",
         "Cómo se juega. ¡Arrastra lo que hay en tu lista a la cesta y luego paga en la caja!"},
        {"de", "Glückwunsch!\nDu hast alles bekommen",
         "So geht's. Zieh alles von deiner Liste in den Korb und bezahl dann an der Kasse!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EndSession();
        std::filesystem::remove(dir / "prefs.json");
        Speech::ResetForTests();
        Log::TakeCaptured();
        Begin("21", 1.2, {"--lang", c.language});
        PlayToTheWinScreen();
        const auto& win = At("Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText");
        EXPECT_EQ(win["text"], c.winText);
        EXPECT_EQ(win["sourceText"], "Congratulations!\nYou got all the items");
        const std::vector<std::string> said = SaidInLog();
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.front(), c.tutorial);
        EXPECT_EQ(said.back(), std::string(c.winText).replace(std::string(c.winText).find('\n'), 1, " ") + ".");
    }
}

// The app can go to the background at any moment, also before the scene's components have started.
TEST_F(ShoppingRoad, GoingToTheBackgroundAsTheSceneOpensIsHarmless) {
    dir.Write("prefs.json", R"({"ShoppingTut": 1})");
    Begin("23", kFrame);  // the scene is read in the first frame; its components start in the next
    Engine::ApplicationPause(true);
    Wait(0.5);
    Engine::ApplicationPause(false);
    Wait(1.0);
    dump = DumpState();
    for (const std::string& line : Log::TakeCaptured()) EXPECT_EQ(line.find("OnApplicationPause"), std::string::npos) << line;

    const auto [article, count] = Row("Fruits");
    DropInBasket(BringIntoView(SlotPath("Fruits", article)));
    EXPECT_EQ(Row("Fruits").second, count - 1);
}

TEST_F(ShoppingRoad, AWrongArticleFliesBackWithTheFailSoundAndAMissedDropReturnsSilently) {
    dir.Write("prefs.json", R"({"ShoppingTut": 1})");
    Begin("22");
    const auto [wanted, count] = Row("Fruits");
    std::string other;
    for (const auto& slot : At("Canvas/StoreScroll/Content/ShelfFruits")["children"])
        for (const auto& child : slot["children"])
            if (slot["name"] != wanted && child["name"] == slot["name"]) other = slot["name"];
    ASSERT_FALSE(other.empty());

    const std::string wrong = BringIntoView(SlotPath("Fruits", other));
    const Vec2 home = OnScreen(SlotPath("Fruits", other));
    audio->ClearPlayed();
    DropInBasket(wrong);
    EXPECT_TRUE(Played("FailSound"));
    EXPECT_FALSE(Played("ItemDone"));
    EXPECT_EQ(Row("Fruits").second, count);
    EXPECT_LT(Vec2::Distance(OnScreen(wrong), home), 0.01f);
    EXPECT_EQ(At(wrong)["color"][3], 0);

    const std::string right = BringIntoView(SlotPath("Fruits", wanted));
    const Vec2 rightHome = OnScreen(SlotPath("Fruits", wanted));
    audio->ClearPlayed();
    Drag(OnScreen(right), {700, 650}, 0.8, 2.5);
    EXPECT_TRUE(Played("ItemPick"));
    EXPECT_FALSE(Played("FailSound"));
    EXPECT_FALSE(Played("ItemDone"));
    EXPECT_EQ(Row("Fruits").second, count);
    EXPECT_LT(Vec2::Distance(OnScreen(right), rightHome), 0.01f);
}

}  // namespace
}  // namespace md::test
