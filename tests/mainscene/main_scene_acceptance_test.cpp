// SPDX-License-Identifier: MIT
// The main scene played through the command line, as a player would meet it: whole app starts
// (intro, splash, main scene) with a preference file, a set clock and input scripts, read back
// from the state dump.

#include <gtest/gtest.h>

#include "menu/MenuManager.h"
#include "shell/GlobalVariables.h"
#include "tests/app/AppRun.h"

namespace md::test {
namespace {

// The main scene is open from about 1.1 s of a start on; scripts act from 2.5 s.
constexpr int kFrames = 300;
// Screen points of the main scene's buttons (1280 x 720, origin lower left).
constexpr const char* kNoThanks = "640 190";
// The points are pasted into script lines as text, "x y" in pixels, so a change in the scene's
// layout has to be followed here by hand.
constexpr const char* kCollect = "640 115";
constexpr const char* kBackwardArrow = "380 330";
constexpr const char* kForwardArrow = "900 330";
constexpr const char* kCentredPlayButton = "640 134";
constexpr const char* kCentredPicture = "640 400";
constexpr const char* kCentredName = "560 220";
constexpr const char* kAllGamesButton = "1092 642";
// Left of the carousel's window, at a height where a neighbouring card would continue if it were
// not cut off.
constexpr const char* kBesideTheWindow = "190 195";

// Starts the app in a temporary folder and returns its exit status, log and final state dump. The
// preference file stays in that folder between calls of Start, so several starts in one test are
// the same player coming back, and FirstStart makes a new player by deleting the file. Scripts can
// also write dumps in the middle of a run, which ReadDump fetches afterwards.
class MainSceneRuns : public ::testing::Test {
protected:
    // One start of the app at local time `now` (YYYY-MM-DDTHH:MM:SS), a new process each time.
    RunResult Start(const std::string& now, const std::string& script = "", int frames = kFrames,
                    const std::vector<std::string>& options = {}) {
        // These static values are set back by hand, so that one start does not see what the
        // preceding one left in them.
        GlobalVariables::ResetForTests();
        MenuManager::gamePaused = false;
        std::vector<std::string> args{"--prefs", dir / "prefs.json", "--now", now, "--frames", std::to_string(frames)};
        args.insert(args.end(), options.begin(), options.end());
        // Without a script the app gets no input option at all and simply runs for its number of
        // frames.
        if (!script.empty()) {
            dir.Write("script.txt", script);
            args.insert(args.end(), {"--input", dir / "script.txt"});
        }
        RunResult r = RunGame(dir, args);
        EXPECT_EQ(r.status, 0) << r.log;
        return r;
    }
    RunResult FirstStart(const std::string& now, const std::string& script = "", int frames = kFrames) {
        // Removing a file that is not there is no error, so the call is fine before the first
        // start too. It clears the count of starts and the reward series together.
        std::filesystem::remove(dir / "prefs.json");
        return Start(now, script, frames);
    }
    // An unknown path throws with its name, which reads better in a failed test than a null
    // pointer. The result refers into the dump passed in, so that dump must live as long as the
    // reference.
    static const nlohmann::json& At(const nlohmann::json& dump, const std::string& path) {
        const nlohmann::json* o = DumpObject(dump, path);
        if (!o) throw std::runtime_error("the dump has no object " + path);
        return *o;
    }
    static std::string StateOf(const nlohmann::json& dump, const std::string& path) {
        // An object without a state yields an empty string, which matches none of the expected
        // names.
        return At(dump, path).value("state", "");
    }
    // A dump the script wrote into the run's folder.
    nlohmann::json ReadDump(const std::string& name) const { return nlohmann::json::parse(dir.Read(name)); }

    // GoogleTest creates a new fixture object for each test, so the folder with its preferences is
    // shared by the starts of one test and not between tests.
    TempDir dir;
};

// Paths of objects in the dump, from the root of the scene down. They have to match the names in
// the scene, or At throws.
const char* kRate = "Canvas/PopUps/PopUpRate";
const char* kPanel = "Canvas/DailyReward";
const char* kDays = "Canvas/DailyReward/AnimationHolder/Body/Days/";
const char* kCoins = "Canvas/DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text";
const char* kContent = "Canvas/Games/Viewport/ScrollView/Content";

TEST_F(MainSceneRuns, TheRatePromptComesOnTheThirdStartAndNeverAfterNoThanks) {
    for (int start = 1; start <= 2; ++start) {
        RunResult r = Start("2021-06-10T10:00:00");
        EXPECT_EQ(r.dump["scene"], "MainScene");
        EXPECT_FALSE(At(r.dump, kRate)["active"]) << "start " << start;
    }
    // The dump is taken half a second before the tap, so one run shows the prompt both open and
    // closed.
    RunResult third = Start("2021-06-10T11:00:00",
                            "at 2.5 dump " + dir / "shown.json" + "\nat 3 tap " + kNoThanks + "\n");
    const nlohmann::json shown = ReadDump("shown.json");
    EXPECT_TRUE(At(shown, kRate)["active"]);
    EXPECT_EQ(StateOf(shown, kRate), "Open");
    // Showing the prompt sets the count of starts back to 0, so three more starts would be needed
    // for the next one.
    EXPECT_EQ(shown["prefs"]["appStartedNumber"], 0);
    EXPECT_FALSE(At(third.dump, kRate)["active"]) << "closed by No thanks";
    EXPECT_EQ(third.dump["prefs"]["alreadyRated"], 1);

    // Starts 4 to 7 include the sixth, at which a second round of three would be complete, so the
    // refusal and not the count keeps the prompt away.
    for (int start = 4; start <= 7; ++start) {
        RunResult r = Start("2021-06-10T12:00:00");
        EXPECT_FALSE(At(r.dump, kRate)["active"]) << "start " << start;
    }
}

// Whether the voice said words holding `words` during the run of that dump.
bool Said(const nlohmann::json& dump, const std::string& words) {
    // A phrase counts when it contains the words anywhere, so a test need not know the whole
    // sentence.
    for (const auto& phrase : dump["speech"]["said"])
        if (phrase.get<std::string>().find(words) != std::string::npos) return true;
    return false;
}

TEST_F(MainSceneRuns, TheRewardPanelIsReadAloudOnlyWhenItShows) {
    struct Case {
        const char* what;
        const char* now;
        bool panel;
    } cases[] = {
        {"the first start", "2021-04-29T18:00:00", false},
        {"a return the same day", "2021-04-29T19:00:00", false},
        {"the next day", "2021-04-30T08:00:00", true},
    };
    // Removed once, before the loop: the cases are one player's successive starts, and each relies
    // on the visit stored by the one before it.
    std::filesystem::remove(dir / "prefs.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult r = Start(c.now);
        EXPECT_EQ(StateOf(r.dump, kPanel), c.panel ? "DailyRewardArrival" : "Hidden");
        EXPECT_EQ(Said(r.dump, "A present for today!"), c.panel);
    }
}

// The card that comes to rest in the middle is named as its label shows it, in the child's language.
TEST_F(MainSceneRuns, TheCentredCardIsNamedInTheChildsLanguage) {
    std::filesystem::remove(dir / "prefs.json");
    // 100 frames more than usual leave time for the card to come to rest and for its name to be
    // spoken.
    RunResult r = Start("2021-06-10T10:00:00", "", 400, {"--lang", "es"});
    EXPECT_TRUE(Said(r.dump, "Corta la fruta")) << r.dump["speech"]["said"].dump();
    // Rules out that the English name is spoken in addition to the translated one.
    EXPECT_FALSE(Said(r.dump, "Fruit Slice"));
}

TEST_F(MainSceneRuns, TheRatePromptWaitsUntilTheDailyRewardIsCollectedAndIsNotReadAloud) {
    // Both starts are on the same day, so they raise the count for the prompt without giving a
    // reward.
    for (int start = 1; start <= 2; ++start) Start("2021-06-09T10:00:00");
    // The third start is on the next day: the reward and the prompt are both due.
    RunResult third = Start("2021-06-10T10:00:00",
                            "at 2.5 dump " + dir / "reward.json" + "\nat 3 tap " + kCollect + "\nat 6 dump " + dir / "after.json\n", 420);
    const nlohmann::json reward = ReadDump("reward.json"), after = ReadDump("after.json");
    EXPECT_EQ(StateOf(reward, kPanel), "DailyRewardArrival");
    // The prompt is due but held back, although its count has already been set back to 0. It opens
    // only after the panel has been collected and has left.
    EXPECT_FALSE(At(reward, kRate)["active"]) << "one popup at a time";
    EXPECT_EQ(reward["prefs"]["appStartedNumber"], 0) << "the prompt is still counted as shown on this start";

    EXPECT_EQ(StateOf(after, kPanel), "Hidden");
    EXPECT_TRUE(At(after, kRate)["active"]);
    EXPECT_EQ(StateOf(after, kRate), "Open");
    EXPECT_FALSE(Said(third.dump, "Market Day")) << "the prompt is for the grown-ups";
    EXPECT_TRUE(Said(third.dump, "A present for today!"));
}

TEST_F(MainSceneRuns, TheDayAfterAFirstVisitGivesDayOneWithAHundredCoins) {
    RunResult first = Start("2021-04-29T18:00:00");
    EXPECT_EQ(StateOf(first.dump, kPanel), "Hidden");
    EXPECT_EQ(first.dump["prefs"]["LevelReward"], 0);

    // The dump comes 1.1 s after the tap: the ten steps of the count-up, about 0.7 s, are done,
    // while the panel is still on its way out.
    RunResult next = Start("2021-04-30T08:00:00", "at 2.5 tap " + std::string(kCollect) + "\nat 3.6 dump " + dir / "counted.json\n");
    const nlohmann::json counted = ReadDump("counted.json");
    EXPECT_EQ(StateOf(counted, kPanel), "DailyRewardDeparting");
    EXPECT_EQ(At(counted, kCoins)["text"], "100");
    EXPECT_EQ(StateOf(counted, std::string(kDays) + "DayOne/Day1"), "DailyRewardDay");
    EXPECT_EQ(counted["prefs"]["LevelReward"], 1);
    EXPECT_EQ(StateOf(next.dump, kPanel), "Hidden") << "the panel has left";
    // Only the date is compared, as the time of day depends on how long the run has lasted.
    EXPECT_EQ(next.dump["prefs"]["VremeQuit"].get<std::string>().substr(0, 10), "2021-04-30");

    // The date is the same, so the hours since the morning's start must not matter.
    RunResult again = Start("2021-04-30T19:30:00");
    EXPECT_EQ(StateOf(again.dump, kPanel), "Hidden") << "nothing on a second visit the same day";
    EXPECT_EQ(again.dump["prefs"]["LevelReward"], 1);
}

// Three starts make a case: the first only records a visit, the second gives day 1, and the third
// gives day 2 if it falls on the very next date. From 30 January to 1 February a day is missing,
// so the third start gives day 1 again.
TEST_F(MainSceneRuns, ConsecutiveDaysAcrossMonthsAndYearsAdvanceTheSeries) {
    struct Case {
        const char* what;
        const char* days[3];
        int wantLevel;
    } cases[] = {
        {"30 April to 1 May", {"2021-04-29", "2021-04-30", "2021-05-01"}, 2},
        {"28 February to 1 March", {"2021-02-27", "2021-02-28", "2021-03-01"}, 2},
        {"31 December to 1 January", {"2021-12-30", "2021-12-31", "2022-01-01"}, 2},
        {"30 January to 1 February", {"2021-01-29", "2021-01-30", "2021-02-01"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must begin without preferences, or it would carry on the series of the case
        // before.
        RunResult r = FirstStart(std::string(c.days[0]) + "T10:00:00");
        for (const char* day : {c.days[1], c.days[2]}) r = Start(std::string(day) + "T10:00:00");
        EXPECT_EQ(StateOf(r.dump, kPanel), "DailyRewardArrival");
        EXPECT_EQ(r.dump["prefs"]["LevelReward"], c.wantLevel);
        // The tile of day 1 lies one level deeper than the others, inside DayOne.
        const std::string tile = c.wantLevel == 1 ? std::string(kDays) + "DayOne/Day1" : std::string(kDays) + "Day2";
        EXPECT_EQ(StateOf(r.dump, tile), "DailyRewardDay");
    }
}

TEST_F(MainSceneRuns, TheCarouselOpensOnItsSecondEntryAndASlowDragSnapsToTheNearest) {
    // Every run here is a first start, so that no rate prompt covers the carousel.
    RunResult opened = FirstStart("2021-06-10T10:00:00");
    // Refers into opened.dump, which stays alive to the end of the test; the later steps take the
    // number of cards from it.
    const nlohmann::json& carousel = At(opened.dump, kContent)["carousel"];
    EXPECT_EQ(carousel["currentCharacter"], 1);
    EXPECT_FLOAT_EQ(carousel["contentPosition"].get<float>(), carousel["snapPositions"][1].get<float>());

    const nlohmann::json active = nlohmann::json::parse("[1.0, 1.0, 1.0, 1.0]");
    // The long decimal is the float 0.3 widened to a double. The comparison is exact, so a plain
    // 0.3 would not match.
    const nlohmann::json greyed = nlohmann::json::parse("[1.0, 1.0, 1.0, 0.30000001192092896]");
    EXPECT_EQ(At(opened.dump, "Canvas/Games/ButtonBackward")["color"], active);

    // The carousel opens on entry 1, so a single step back reaches the first entry.
    RunResult stepped = FirstStart("2021-06-10T10:00:00", "at 2.5 tap " + std::string(kBackwardArrow) + "\n");
    EXPECT_EQ(At(stepped.dump, kContent)["carousel"]["currentCharacter"], 0);

    // Stepped forward to the last card, the forward arrow greys out.
    const int last = static_cast<int>(carousel["snapPositions"].size()) - 1;
    std::string forwards;
    // From entry 1 it takes last - 1 taps to reach the end. They fall at 2.5 s, 3.5 s and so on, a
    // second apart, which keeps clear of the 0.4 s for which the arrows are locked.
    for (int step = 1; step < last; ++step) forwards += "at " + std::to_string(1.5 + step) + " tap " + kForwardArrow + "\n";
    // The run grows by 60 frames, a second, for each card, so that the last tap and its glide
    // still fit in.
    RunResult atLast = FirstStart("2021-06-10T10:00:00", forwards, kFrames + 60 * last);
    EXPECT_EQ(At(atLast.dump, kContent)["carousel"]["currentCharacter"], last);
    EXPECT_EQ(At(atLast.dump, "Canvas/Games/ButtonForward")["color"], greyed) << "greyed at the last entry";

    struct Case {
        int dragBy;  // pixels to the right, over four seconds
        int want;
    } cases[] = {{260, 0}, {150, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dragBy);
        // 260 pixels in four seconds are 65 a second, slow enough for the release position to
        // decide and not a fling. The drag ends at 6.5 s, hence the longer run of 600 frames.
        RunResult r = FirstStart("2021-06-10T10:00:00", "at 2.5 drag 640 300 " + std::to_string(640 + c.dragBy) + " 300 4\n", 600);
        const nlohmann::json& after = At(r.dump, kContent)["carousel"];
        EXPECT_EQ(after["currentCharacter"], c.want);
        EXPECT_FLOAT_EQ(after["contentPosition"].get<float>(), after["snapPositions"][c.want].get<float>());
        // Rules out that the position matched by chance in the middle of a glide.
        EXPECT_FALSE(after["lerping"]);
    }
}

TEST_F(MainSceneRuns, ATapOnTheCentredCardOrItsPlayButtonOpensItsGame) {
    // Button, picture and name are tried in separate starts, because the first tap already leaves
    // the main scene.
    for (const char* where : {kCentredPlayButton, kCentredPicture, kCentredName}) {
        SCOPED_TRACE(where);
        RunResult r = FirstStart("2021-06-10T10:00:00", "at 2.5 tap " + std::string(where) + "\n");
        EXPECT_EQ(r.dump["scene"], "MiniGameFruitSlice") << r.log;
    }
}

TEST_F(MainSceneRuns, TheNeighbourCardEndsAtTheShopWindowAndATapBeyondItOpensNothing) {
    // Where the neighbour card's play button would be, past the window's edge, by the fruit stand.
    RunResult r = FirstStart("2021-06-10T10:00:00", "at 2.5 tap " + std::string(kBesideTheWindow) + "\n");
    // Remaining in the main scene shows that the part of a card cut off by the window takes no
    // taps.
    EXPECT_EQ(r.dump["scene"], "MainScene");
}

TEST_F(MainSceneRuns, TheListOfAllGamesOpensFromItsButtonAndTheBackKeyHidesIt) {
    // The list is dumped while open at 3.5 s, before the key at 4 s closes it; the final dump then
    // shows the closed state.
    RunResult r = Start("2021-06-10T10:00:00", "at 2.5 tap " + std::string(kAllGamesButton) + "\nat 3.5 dump " + dir / "list.json" +
                                                   "\nat 4 key back\n");
    const nlohmann::json list = ReadDump("list.json");
    EXPECT_TRUE(At(list, "Canvas/PopUps/ScrollRect")["active"]);
    const std::string rows = "Canvas/PopUps/ScrollRect/AnimationHolder/Body/List/Content/";
    // The y axis points up, so the row further down has the smaller value.
    EXPECT_LT(At(list, rows + "RowFruitSlice")["position"][1].get<float>(), At(list, rows + "RowShopping")["position"][1].get<float>())
        << "the rows stand one below the other";
    // Each row shows what its carousel card shows.
    const std::string cards = "Canvas/Games/Viewport/ScrollView/Content/";
    for (const std::string game : {"Shopping", "FruitSlice"}) {
        const std::string row = rows + "Row" + game, card = cards + "Entry" + game + "/Card";
        // Compared with the cards and not with fixed values, so a new name, picture or colour
        // needs no change here as long as both places agree.
        EXPECT_EQ(At(list, row + "/Name")["text"], At(list, card + "/Name")["text"]) << game;
        EXPECT_EQ(At(list, row + "/Picture")["sprite"], At(list, card + "/Picture")["sprite"]) << game;
        EXPECT_EQ(At(list, row + "/Disc")["color"], At(list, card + "/Disc")["color"]) << game;
    }
    EXPECT_EQ(At(list, rows + "RowFruitSlice/Name")["text"], "Fruit Slice");
    EXPECT_FALSE(At(r.dump, "Canvas/PopUps/ScrollRect")["active"]);
    // All frames were run. Had the key quit the app, the run would have ended soon after 4 s with
    // fewer.
    EXPECT_EQ(r.dump["frameCount"], kFrames) << "the key closed the list, it did not quit";
}

TEST_F(MainSceneRuns, ThePlayButtonOfARowOfTheListOpensItsGame) {
    const std::string open = "at 2.5 tap " + std::string(kAllGamesButton) + "\n";
    // Every run here is a first start, so that no rate prompt covers the list. The list opens at
    // its top; a finger pushes it up a little or all the way to reach the rows below.
    const std::vector<std::string> scrolls = {"", "at 3.0 drag 640 200 640 380 1.0\n", "at 3.0 drag 640 200 640 560 1.0\n"};
    std::vector<nlohmann::json> views;
    // A first round of runs only records where the rows stand after each push. The taps below
    // repeat the same push and come at the same 5.5 s, so the recorded positions hold for them.
    for (size_t i = 0; i < scrolls.size(); ++i) {
        const std::string file = "view" + std::to_string(i) + ".json";
        FirstStart("2021-06-10T10:00:00", open + scrolls[i] + "at 5.5 dump " + dir / file + "\n", kFrames + 240);
        views.push_back(ReadDump(file));
    }
    const std::string list = "Canvas/PopUps/ScrollRect/AnimationHolder/Body/List";
    const std::string rows = list + "/Content/";
    // The list's window is 400 canvas units tall: 5.56 world units.
    const float listY = At(views[0], list)["position"][1].get<float>();
    const auto inView = [&](const nlohmann::json& dump, const std::string& row) {
        // Half the window is 2.78 units, so a limit of 2.2 keeps the middle of the button more
        // than half a unit inside the edge, where a tap is not cut off.
        return std::fabs(At(dump, rows + row + "/ButtonPlay")["position"][1].get<float>() - listY) < 2.2f;
    };
    const struct {
        const char* row;
        const char* scene;
    } cases[] = {{"RowShopping", "MiniGameShopping"}, {"RowFruitSlice", "MiniGameFruitSlice"},
                 {"RowFoodMaker", "MiniGameFoodMaker"}, {"RowCleanUp", "MiniGameCleanUp"},
                 {"RowClassification", "MiniGameClassification"},
                 {"RowFoodCollecting", "MiniGameFoodCollecting"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        size_t view = 0;
        while (view < views.size() && !inView(views[view], c.row)) ++view;
        // Stops the test if no push brings the row into view; the index below would otherwise lie
        // past the end of `views`.
        ASSERT_LT(view, views.size());
        // Where the row's play button shows: the camera's view is 10 units tall on 720 pixels.
        const auto& p = At(views[view], rows + c.row + "/ButtonPlay")["position"];
        // 720 pixels over 10 units are 72 pixels a unit, counted from the screen's centre at 640,
        // 360. A button at y = -1.5 is thus tapped at 360 - 108 = 252.
        const std::string button = std::to_string(640 + p[0].get<float>() * 72) + " " + std::to_string(360 + p[1].get<float>() * 72);
        RunResult r = FirstStart("2021-06-10T10:00:00", open + scrolls[view] + "at 5.5 tap " + button + "\n", kFrames + 240);
        EXPECT_EQ(r.dump["scene"], c.scene) << r.log;
    }
}

TEST_F(MainSceneRuns, TheBackKeyQuitsFromTheMainSceneWithNoPopupOpen) {
    // The key comes at about frame 150 of 600, so a run that ends below 200 frames was ended by
    // the key and not by its limit.
    RunResult r = Start("2021-06-10T10:00:00", "at 2.5 key back\n", 600);
    EXPECT_EQ(r.dump["scene"], "MainScene");
    EXPECT_LT(r.dump["frameCount"].get<int>(), 200) << "the run ended at the key";
    EXPECT_NE(r.log.find("interstitial/vieo scene name"), std::string::npos);
}

}  // namespace
}  // namespace md::test
