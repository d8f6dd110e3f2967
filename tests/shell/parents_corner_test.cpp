// SPDX-License-Identifier: MIT
// The parents' corner of the main scene, played through the command line: the gear opens it only
// through the parental gate, each setting applies at once, and every setting is there again at
// the next start.

#include <gtest/gtest.h>

#include <string>

#include "shell/ParentalGate.h"
#include "shell/ParentsSettings.h"
#include "shell/PlayTimeBudget.h"
#include "shell/Voice.h"
#include "tests/app/AppRun.h"

namespace md::test {
namespace {

// Screen points at 1280 x 720, origin lower left.
struct Point {
    float x, y;
};
constexpr Point kGear{62, 658};
constexpr Point kMusicSofter{700, 530};
constexpr Point kMusicLouder{936, 530};
constexpr Point kEffectsSofter{700, 446};
constexpr Point kVoiceSwitch{570, 362};
constexpr Point kVoiceSofter{700, 362};
constexpr Point kFullScreenSwitch{818, 278};
constexpr Point kLanguageBack{640, 194};
constexpr Point kLanguageNext{960, 194};
constexpr Point kQuit{820, 112};
constexpr Point kPlayTime{460, 112};
constexpr Point kLimitLess{700, 510};
constexpr Point kLimitMore{936, 510};
constexpr Point kSwitchScan{818, 415};
constexpr Point kLargerTargets{818, 320};
constexpr Point kWhatWasPlayed{820, 125};
constexpr Point kClose{1034, 614};

// A script line tapping `p` at `at` seconds on a screen `scale` times the reference size.
std::string TapAt(double at, Point p, float scale = 1) {
    return "at " + std::to_string(at) + " tap " + std::to_string(p.x * scale) + " " + std::to_string(p.y * scale) + "\n";
}

constexpr const char* kCorner = "Canvas/ParentsCorner";
constexpr const char* kGate = "Canvas/ParentalGate";

class ParentsCornerRuns : public ::testing::Test {
protected:
    void SetUp() override { dir.Write("prefs.json", "{}"); }

    // A start of the main scene with the same seed each time (so the gate asks the same number)
    // playing `script`.
    RunResult Start(const std::string& script, int frames = 240, std::vector<std::string> more = {}) {
        dir.Write("script.txt", script);
        std::vector<std::string> args{"--scene", "MainScene", "--seed", "5", "--prefs", dir / "prefs.json", "--now",
                                      "2026-05-04T10:00:00", "--frames", std::to_string(frames), "--input", dir / "script.txt"};
        args.insert(args.end(), more.begin(), more.end());
        RunResult r = RunGame(dir, args);
        EXPECT_EQ(r.status, 0) << r.log;
        return r;
    }

    // The digits the gate asks for after a tap on the gear at one second, read from its question.
    std::string GateAnswer() {
        const RunResult r = Start(TapAt(1, kGear), 90);
        const nlohmann::json* question = DumpObject(r.dump, std::string(kGate) + "/Panel/Question");
        if (!question) throw std::runtime_error("the gear showed no parental gate");
        // The question's last line names the number.
        const std::string text = (*question)["text"];
        const std::string words = text.substr(text.rfind('\n') + 1);
        for (int n = 0; n < 100; ++n)
            if (words == ParentalGate::NumberInWords(n)) return std::to_string(n);
        throw std::runtime_error("the gate's question names no number: " + text);
    }

    // Script lines that type `digits` into the gate from `at` seconds on.
    static std::string Typing(const std::string& digits, double at) {
        std::string lines;
        for (char d : digits) {
            lines += "at " + std::to_string(at) + " call " + kGate + " ParentalGate.Digit " + d + "\n";
            at += 0.1;
        }
        return lines;
    }

    // The whole script up to an open corner: gear, right answer.
    std::string Opening(float scale = 1) { return TapAt(1, kGear, scale) + Typing(GateAnswer(), 1.5); }

    static bool Shown(const nlohmann::json& dump, const std::string& path) {
        const nlohmann::json* o = DumpObject(dump, path);
        return o && (*o)["activeInHierarchy"].get<bool>();
    }
    static float Volume(const nlohmann::json& dump, const std::string& sound) {
        const nlohmann::json* o = DumpObject(dump, "PersistentObjects/SoundManager/" + sound);
        if (!o) throw std::runtime_error("no sound " + sound);
        return (*o)["volume"].get<float>();
    }

    TempDir dir;
};

TEST_F(ParentsCornerRuns, TheGearOpensTheCornerOnlyForTheRightAnswer) {
    const std::string answer = GateAnswer();
    std::string wrong = answer;
    wrong.back() = wrong.back() == '9' ? '8' : static_cast<char>(wrong.back() + 1);
    const struct {
        const char* what;
        std::string afterGear;
        bool opens;
    } cases[] = {
        {"no answer yet", "", false},
        {"the gate closed with its button", std::string("at 1.5 call ") + kGate + " ParentalGate.Dismiss\n", false},
        {"a wrong answer", Typing(wrong, 1.5), false},
        {"the right answer", Typing(answer, 1.5), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = Start(TapAt(1, kGear) + c.afterGear);
        EXPECT_EQ(Shown(r.dump, kCorner), c.opens);
    }
    // Before the gear is tapped, nothing of the corner shows.
    EXPECT_FALSE(Shown(Start("", 60).dump, kCorner));
}

TEST_F(ParentsCornerRuns, EachSettingAppliesAtOnceAndIsKeptForTheNextStart) {
    const RunResult changed = Start(Opening() + TapAt(2.5, kMusicSofter) + TapAt(2.7, kMusicSofter) + TapAt(2.9, kEffectsSofter) +
                                    TapAt(3.0, kVoiceSofter) + TapAt(3.05, kVoiceSwitch) + TapAt(3.1, kFullScreenSwitch) + "at 3.3 dump " + dir / "open.json\n" + TapAt(3.5, kClose));
    const nlohmann::json open = nlohmann::json::parse(dir.Read("open.json"));
    // Shown in the corner and heard at once: the music keeps 60 % of its own volume (0.6 in the
    // scene), the effects 80 %.
    EXPECT_EQ(DumpObject(open, std::string(kCorner) + "/Panel/Music/Value")->at("text"), "60 %");
    EXPECT_EQ(DumpObject(open, std::string(kCorner) + "/Panel/Effects/Value")->at("text"), "80 %");
    EXPECT_EQ(DumpObject(open, std::string(kCorner) + "/Panel/FullScreen/Switch/Text")->at("text"), "On");
    EXPECT_EQ(DumpObject(open, std::string(kCorner) + "/Panel/Voice/Value")->at("text"), "80 %");
    EXPECT_EQ(DumpObject(open, std::string(kCorner) + "/Panel/Voice/Switch/Text")->at("text"), "Off");
    // A switch that is on looks different from one that is off.
    EXPECT_NE(DumpObject(open, std::string(kCorner) + "/Panel/FullScreen/Switch")->at("color"),
              DumpObject(open, std::string(kCorner) + "/Panel/Voice/Switch")->at("color"));
    EXPECT_NEAR(Volume(open, "MenuMusic"), 0.6f * 0.6f, 1e-4f);
    EXPECT_NEAR(Volume(open, "ButtonClick"), 0.8f * 1.0f, 1e-4f);
    EXPECT_FALSE(Shown(changed.dump, kCorner)) << "closed by its button";
    EXPECT_EQ(changed.dump["prefs"][ParentsSettings::kMusicVolumeKey], 60);
    EXPECT_EQ(changed.dump["prefs"][ParentsSettings::kEffectsVolumeKey], 80);
    EXPECT_EQ(changed.dump["prefs"][ParentsSettings::kFullScreenKey], 1);
    EXPECT_EQ(changed.dump["prefs"][kVoiceVolumeKey], 80);
    EXPECT_EQ(changed.dump["prefs"][kVoiceOnKey], 0);

    // The next start hears the stored volumes before anyone opens the corner.
    const RunResult next = Start("", 60);
    EXPECT_NEAR(Volume(next.dump, "MenuMusic"), 0.36f, 1e-4f);
    EXPECT_NEAR(Volume(next.dump, "ButtonClick"), 0.8f, 1e-4f);
    EXPECT_EQ(next.dump["prefs"][ParentsSettings::kFullScreenKey], 1);
}

// The language row steps through the shipped languages, each named in itself; the corner speaks
// the new one at once, and the next start keeps it.
TEST_F(ParentsCornerRuns, TheLanguageRowChangesTheLanguageAtOnceAndForTheNextStart) {
    const RunResult changed = Start(Opening() + TapAt(2.5, kLanguageNext) + "at 2.8 dump " + dir / "es.json\n" +
                                        TapAt(3.0, kLanguageBack) + TapAt(3.2, kLanguageBack) + "at 3.5 dump " + dir / "de.json\n",
                                    300);
    const nlohmann::json es = nlohmann::json::parse(dir.Read("es.json"));
    const nlohmann::json de = nlohmann::json::parse(dir.Read("de.json"));
    EXPECT_EQ(DumpObject(es, std::string(kCorner) + "/Panel/Language/Value")->at("text"), "Español");
    EXPECT_EQ(DumpObject(es, std::string(kCorner) + "/Panel/Header/Text")->at("text"), "Rincón de los padres");
    EXPECT_EQ(DumpObject(es, std::string(kCorner) + "/Panel/Music/Value")->at("text"), "100 %");
    EXPECT_EQ(DumpObject(de, std::string(kCorner) + "/Panel/Language/Value")->at("text"), "Deutsch");
    EXPECT_EQ(DumpObject(de, std::string(kCorner) + "/Panel/Voice/Switch/Text")->at("text"), "An");
    EXPECT_EQ(changed.dump["prefs"][ParentsSettings::kLanguageKey], "de");
    const RunResult next = Start("", 60);
    EXPECT_EQ(DumpObject(next.dump, "Canvas/Scenery/Shop/Sign/Title")->at("text"), "Markttag");
}

TEST_F(ParentsCornerRuns, VolumesStayBetweenSilentAndFull) {
    // Six steps down from full end at silent, and a step up from full stays full.
    std::string script = Opening();
    double at = 2.5;
    for (int i = 0; i < 6; ++i, at += 0.2) script += TapAt(at, kMusicSofter);
    script += TapAt(at, kMusicLouder);
    const RunResult r = Start(script, 300);
    EXPECT_EQ(r.dump["prefs"][ParentsSettings::kMusicVolumeKey], 20);
    dir.Write("prefs.json", R"({"ParentsMusicVolume": 100, "ParentsEffectsVolume": 250})");
    const RunResult damaged = Start("", 60);
    EXPECT_NEAR(Volume(damaged.dump, "ButtonClick"), 1.0f, 1e-4f) << "a stored volume above full plays at full";
}

TEST_F(ParentsCornerRuns, TheDailyLimitIsSetOnThePlayPageAndKeptForTheNextStart) {
    const RunResult r = Start(Opening() + TapAt(2.5, kPlayTime) + TapAt(2.7, kLimitMore) + TapAt(2.9, kLimitMore) + TapAt(3.1, kLimitMore) +
                              TapAt(3.3, kLimitLess) + "at 3.5 dump " + dir / "open.json\n" + TapAt(3.7, kPlayTime));
    const nlohmann::json open = nlohmann::json::parse(dir.Read("open.json"));
    EXPECT_FALSE(Shown(open, std::string(kCorner) + "/Panel"));
    EXPECT_EQ(DumpObject(open, std::string(kCorner) + "/PlayPage/DailyLimit/Value")->at("text"), "15 min");
    EXPECT_EQ(r.dump["prefs"][PlayTimeBudget::kLimitKey], 15);
    // Its back button leads to the first page again, where the next opening starts too.
    EXPECT_TRUE(Shown(r.dump, std::string(kCorner) + "/Panel"));
    EXPECT_FALSE(Shown(r.dump, std::string(kCorner) + "/PlayPage"));
    const RunResult next = Start(Opening() + TapAt(2.5, kPlayTime), 240);
    EXPECT_EQ(DumpObject(next.dump, std::string(kCorner) + "/PlayPage/DailyLimit/Value")->at("text"), "15 min");
}

// A grown-up reading the corner does not use up the child's play time.
TEST_F(ParentsCornerRuns, TimeInTheCornerIsNotCountedAsPlay) {
    const RunResult r = Start(Opening() + "at 3 dump " + dir / "open.json\n", 60 * 20);
    const nlohmann::json open = nlohmann::json::parse(dir.Read("open.json"));
    ASSERT_TRUE(Shown(open, std::string(kCorner) + "/Panel"));
    EXPECT_EQ(r.dump["prefs"][PlayTimeBudget::kSecondsKey], open["prefs"][PlayTimeBudget::kSecondsKey]);
    EXPECT_GE(open["prefs"][PlayTimeBudget::kSecondsKey].get<int>(), 1) << "the time before the corner opened counts";
}

TEST_F(ParentsCornerRuns, OneSwitchPlayIsTurnedOnThereAndStepsTheFocusFromTheNextStart) {
    const RunResult r = Start(Opening() + TapAt(2.5, kPlayTime) + TapAt(2.7, kSwitchScan) + "at 3 dump " + dir / "open.json\n");
    const nlohmann::json open = nlohmann::json::parse(dir.Read("open.json"));
    EXPECT_EQ(DumpObject(open, std::string(kCorner) + "/PlayPage/SwitchScan/Switch/Text")->at("text"), "On");
    EXPECT_EQ(r.dump["prefs"][ParentsSettings::kSwitchScanKey], 1);
    // With no key pressed, the ring comes by itself and moves on every 1.5 s.
    const RunResult next = Start("at 2.0 dump " + dir / "first.json\n", 240);
    EXPECT_TRUE(Shown(next.dump, "Canvas/FocusRing"));
    const nlohmann::json first = nlohmann::json::parse(dir.Read("first.json"));
    EXPECT_NE(DumpObject(first, "Canvas/FocusRing")->at("screenRect"), DumpObject(next.dump, "Canvas/FocusRing")->at("screenRect"));
}

TEST_F(ParentsCornerRuns, LargerTargetsAreTurnedOnThereAndKeptForTheNextStart) {
    const RunResult r = Start(Opening() + TapAt(2.5, kPlayTime) + TapAt(2.7, kLargerTargets) + "at 3 dump " + dir / "open.json\n");
    const nlohmann::json open = nlohmann::json::parse(dir.Read("open.json"));
    EXPECT_EQ(DumpObject(open, std::string(kCorner) + "/PlayPage/LargerTargets/Switch/Text")->at("text"), "On");
    EXPECT_EQ(r.dump["prefs"][ParentsSettings::kLargerTargetsKey], 1);
    // Next time, a tap just beside the gear (88 wide, its middle at 62) still opens the gate.
    const RunResult next = Start(TapAt(1, {62 + 60, 658}), 90);
    EXPECT_TRUE(Shown(next.dump, kGate));
    dir.Write("prefs.json", "{}");
    EXPECT_FALSE(Shown(Start(TapAt(1, {62 + 60, 658}), 90).dump, kGate)) << "without larger targets it is a miss";
}

TEST_F(ParentsCornerRuns, WhatWasPlayedShowsTheLastSevenDaysAndEachGame) {
    dir.Write("prefs.json", R"({"ParentsDailyMinutes": 30, "PlayTimeDay": "2026-05-04", "PlayTimeSeconds": 1260,
        "PlayTimeHistory": "2026-05-03=1800;2026-04-29=2400",
        "PlayedRounds": "2026-05-04 MiniGameShopping 2 3;2026-05-01 MiniGameShopping 1 2;2026-05-03 MiniGameFruitSlice 4 0",
        "PlayedLast": "MiniGameShopping=2026-05-04T09:42:10;MiniGameFruitSlice=2026-05-03T17:05:00"})");
    const RunResult r = Start(Opening() + TapAt(2.5, kPlayTime) + TapAt(2.7, kWhatWasPlayed), 240);
    const std::string page = std::string(kCorner) + "/HistoryPage";
    ASSERT_TRUE(Shown(r.dump, page));
    auto text = [&](const std::string& path) { return DumpObject(r.dump, page + "/" + path)->at("text").get<std::string>(); };
    // 2026-05-04 is a Monday: the chart runs from the Tuesday before to today.
    const char* days[][3] = {{"Day1", "Tue", "0"}, {"Day2", "Wed", "40"}, {"Day6", "Sun", "30"}, {"Day7", "Today", "21"}};
    for (auto& d : days) {
        EXPECT_EQ(text(std::string("Chart/") + d[0] + "/Weekday"), d[1]);
        EXPECT_EQ(text(std::string("Chart/") + d[0] + "/Minutes"), d[2]);
    }
    EXPECT_EQ(text("Games/Row1/Rounds"), "3 rounds");
    EXPECT_EQ(text("Games/Row1/Last"), "today 09:42");
    EXPECT_EQ(text("Games/Row2/Rounds"), "4 rounds");
    EXPECT_EQ(text("Games/Row2/Last"), "yesterday 17:05");
    EXPECT_EQ(text("Games/Row3/Last"), "not yet");
    // The best stars light up: three for the shopping, none for the fruit slice.
    EXPECT_EQ(DumpObject(r.dump, page + "/Games/Row1/Stars/Star3")->at("color"), DumpObject(r.dump, page + "/Games/Row1/Stars/Star1")->at("color"));
    EXPECT_NE(DumpObject(r.dump, page + "/Games/Row2/Stars/Star1")->at("color"), DumpObject(r.dump, page + "/Games/Row1/Stars/Star1")->at("color"));
}

// The back key shuts the corner as its close button does, and the game goes on: on the main
// scene a back key with nothing open would quit.
TEST_F(ParentsCornerRuns, TheBackKeyClosesTheCornerAndNothingElse) {
    const RunResult r = Start(Opening() + "at 2.5 key back\n", 240);
    EXPECT_FALSE(Shown(r.dump, kCorner));
    EXPECT_GT(r.dump["frameCount"].get<int>(), 200) << "the back key quit the game";
}

TEST_F(ParentsCornerRuns, TheQuitButtonEndsTheGameAndTheWindowShapeIsRemembered) {
    // The quit button stops the run long before its last frame; quitting notes the window's size.
    const RunResult quit = Start(Opening(2) + TapAt(2.5, kQuit, 2), 600, {"--size", "2560x1440"});
    EXPECT_LT(quit.dump["frameCount"].get<int>(), 300);
    EXPECT_EQ(quit.dump["prefs"][ParentsSettings::kWindowWidthKey], 2560);
    EXPECT_EQ(quit.dump["prefs"][ParentsSettings::kWindowHeightKey], 1440);
}

}  // namespace
}  // namespace md::test
