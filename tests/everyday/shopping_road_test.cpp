// The shopping game played through the command-line door, as a bot would: the real scene opened
// with --scene, the drawn list read from the state dump, and every touch an input-script command
// at screen pixels worked out from the dump's world positions.

#include <gtest/gtest.h>

#include "engine/audio/SilentBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/Options.h"
#include "engine/platform/StateDump.h"
#include "games/everyday/ToDoScript.h"
#include "menu/AnimationEvents.h"
#include "menu/MenuManager.h"
#include "shell/GlobalVariables.h"
#include "shell/SoundManager.h"
#include "tests/app/AppRun.h"

namespace md::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// The world camera: a view 10 units tall on a 720 pixel high screen.
constexpr float kPixelsPerUnit = 72;
const Vec2 kScreenCentre{640, 360};
// Where a finger scrolls the store: the floor, clear of the cart and the list.
constexpr float kFloorY = 60;
constexpr float kSeeLeft = 330, kSeeRight = 1180;

class ShoppingRoad : public ::testing::Test {
protected:
    void SetUp() override {
        Log::StartCapture();
        auto backend = std::make_unique<SilentBackend>();
        audio = backend.get();
        SetAudioBackend(std::move(backend));
    }
    void TearDown() override {
        session.reset();
        SetAudioBackend(nullptr);
        GlobalVariables::ResetForTests();
        SoundManager::ResetForTests();
        MenuManager::gamePaused = false;
        Time::SetTimeScale(1);
        Log::ResetForTests();
    }

    void Begin(const std::string& seed, double settle = 1.2) {
        OptionsError error;
        auto options = ParseOptions({"--headless", "--scene", "MiniGameShopping", "--seed", seed, "--prefs", dir / "prefs.json"}, error);
        ASSERT_TRUE(options) << error.message;
        AppSetup setup;
        setup.registerGame = RegisterGameComponents;
        session = std::make_unique<GameSession>(setup);
        session->Begin(*options);
        Wait(settle);
    }
    void Wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) session->Frame(kFrame);
    }
    // Plays one input-script line ("drag ...", "tap ...") from now on, then lets the game settle.
    void Do(const std::string& command, double settle) {
        const std::string line = "at " + std::to_string(session->elapsed() + kFrame) + " " + command + "\n";
        ScriptError error;
        auto commands = ParseInputScript(line, "shopping.txt", error);
        ASSERT_TRUE(commands) << error.message;
        auto player = std::make_unique<InputScriptPlayer>(std::move(*commands), InputScriptPlayer::Actions{}, kFrame);
        InputScriptPlayer* playing = player.get();
        session->SetScript(std::move(player));
        for (int guard = 0; !playing->finished(); ++guard) {
            ASSERT_LT(guard, 600) << command;
            session->Frame(kFrame);
        }
        Wait(settle);
        dump = DumpState();
    }
    void Drag(Vec2 from, Vec2 to, double seconds, double settle) {
        char line[128];
        std::snprintf(line, sizeof line, "drag %.1f %.1f %.1f %.1f %.2f", from.x, from.y, to.x, to.y, seconds);
        Do(line, settle);
    }
    void Tap(Vec2 at, double settle) {
        char line[64];
        std::snprintf(line, sizeof line, "tap %.1f %.1f", at.x, at.y);
        Do(line, settle);
    }

    const nlohmann::json& At(const std::string& path) const {
        const nlohmann::json* o = DumpObject(dump, path);
        if (!o) throw std::runtime_error("the dump has no \"" + path + "\"");
        return *o;
    }
    // Where an object of the dump shows on the screen.
    Vec2 OnScreen(const std::string& path) const {
        const auto& p = At(path)["position"];
        const auto& cam = At("Main Camera")["position"];
        return kScreenCentre + Vec2{p[0].get<float>() - cam[0].get<float>(), p[1].get<float>() - cam[1].get<float>()} * kPixelsPerUnit;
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
        for (const auto& child : At(slot)["children"]) {
            const auto& types = child["components"];
            if (std::find(types.begin(), types.end(), "ItemDragShopping") != types.end()) found = child["path"];
        }
        if (found.empty()) throw std::runtime_error("\"" + slot + "\" holds no shop item");
        return found;
    }
    // Scrolls the store until the item is in view and returns the item's path.
    std::string BringIntoView(const std::string& slot) {
        for (int tries = 0; tries < 12; ++tries) {
            const std::string item = ItemPath(slot);
            const float x = OnScreen(item).x;
            if (x >= kSeeLeft && x <= kSeeRight) return item;
            const float push = x > kSeeRight ? -300.0f : 300.0f;
            Drag({850, kFloorY}, {850 + push, kFloorY}, 0.5, 1.8);
        }
        throw std::runtime_error("could not scroll \"" + slot + "\" into view");
    }
    void DropInBasket(const std::string& item) { Drag(OnScreen(item), OnScreen("Canvas/Basket"), 0.8, 2.5); }
    bool Played(std::string_view clip) const { return audio->WasPlayed(clip); }

    TempDir dir;
    std::unique_ptr<GameSession> session;
    nlohmann::json dump;
    SilentBackend* audio = nullptr;
};

TEST_F(ShoppingRoad, FromTheDrawnListThroughTheCheckoutToTheWinScreen) {
    Begin("21");
    dump = DumpState();
    ASSERT_TRUE(At("Canvas/PopUps/PopUpTutorial")["activeInHierarchy"]);
    Tap(OnScreen("Canvas/PopUps/PopUpTutorial/AnimationHolder/Body/ButtonsHolder/ButtonClose"), 1.5);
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
        Drag({1000, kFloorY}, {700, kFloorY}, 0.5, 1.5);
    }
    EXPECT_TRUE(Log::Captured("Kliknite na novcanik da bi ste platili"));
    Tap(OnScreen("Canvas/CashRegister/Drawer/Wallet"), 3.5);

    EXPECT_TRUE(Played("CashRegister"));
    ASSERT_TRUE(At("Canvas/WinHolder")["activeInHierarchy"]);
    EXPECT_EQ(At("Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText")["text"], "Congratulations!\nYou got all the items");
    EXPECT_EQ(dump["prefs"]["ShoppingTut"], 1);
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
    dump = DumpState();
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
