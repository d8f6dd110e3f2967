// SPDX-License-Identifier: MIT
// The real fruit slice scene, played through the command line: the popup is dismissed with a
// tap, the finger swipes over fruit read from a dump taken earlier in the same (repeatable) run,
// and the game is played to each of its endings.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/AppRun.h"

namespace md::test {
namespace {

constexpr int kSeed = 5;
constexpr double kFrame = 1.0 / 60.0;

struct Thrown {
    std::string name;
    double x = 0, y = 0;
};

// A 1280 x 720 screen shows the world from y = -5 to 5: 72 pixels a unit around the centre.
std::string ScreenOf(const Thrown& t) {
    std::ostringstream s;
    s << 640 + t.x * 72 << " " << 360 + t.y * 72;
    return s.str();
}

class FruitSlicePlay : public ::testing::Test {
protected:
    // Plays the scene for `seconds` with the input script; `prefs` names the preference file.
    RunResult Play(const std::string& script, double seconds, const std::string& prefs = "prefs.json") {
        dir.Write("input.txt", script);
        return RunGame(dir, {"--scene", "MiniGameFruitSlice", "--seed", std::to_string(kSeed), "--prefs", dir / prefs,
                             "--input", dir / "input.txt", "--frames", std::to_string(static_cast<long>(seconds / kFrame))});
    }
    nlohmann::json Dump(const std::string& name) const { return nlohmann::json::parse(dir.Read(name)); }

    // Objects in play with that tag, above the hills.
    static std::vector<Thrown> InPlay(const nlohmann::json& dump, const std::string& tag) {
        std::vector<Thrown> out;
        for (const auto& o : dump["objects"])
            if (o["tag"] == tag && o["activeInHierarchy"] == true && o["position"][1].get<double>() > -3.5)
                out.push_back({o["name"], o["position"][0], o["position"][1]});
        return out;
    }
    static std::string TextAt(const nlohmann::json& dump, const std::string& path) {
        const nlohmann::json* o = DumpObject(dump, path);
        return o && o->contains("text") ? (*o)["text"].get<std::string>() : "(no text at " + path + ")";
    }
    static bool ActiveAt(const nlohmann::json& dump, const std::string& path) {
        const nlohmann::json* o = DumpObject(dump, path);
        return o && (*o)["activeInHierarchy"] == true;
    }
    static std::string SpriteAt(const nlohmann::json& dump, const std::string& path) {
        const nlohmann::json* o = DumpObject(dump, path);
        return o && o->contains("sprite") && (*o)["sprite"].is_string() ? (*o)["sprite"].get<std::string>() : "(no picture at " + path + ")";
    }
    // The ending says what ended the round by its picture and keeps the score in sight.
    static void ExpectEnding(const nlohmann::json& dump, const std::string& picture, int score) {
        EXPECT_EQ(SpriteAt(dump, std::string(kDialog) + "Mascot"), picture);
        EXPECT_TRUE(ActiveAt(dump, std::string(kDialog) + "ScoreBadge"));
        EXPECT_EQ(TextAt(dump, std::string(kDialog) + "ScoreBadge/Score"), std::to_string(score));
    }
    static int Score(const nlohmann::json& dump) { return (*DumpObject(dump, "FruitSliceController"))["score"]; }
    static int Count(const std::string& log, const std::string& line) {
        int n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    }
    // A finger that goes down at the first target and jumps to the next one every few frames.
    static std::string SwipeOver(const std::vector<Thrown>& targets, double at) {
        std::string script = "at " + std::to_string(at) + " down " + ScreenOf(targets.front()) + "\n";
        for (size_t i = 1; i < targets.size(); ++i)
            script += "at " + std::to_string(at + 0.02 * i) + " move " + ScreenOf(targets[i]) + "\n";
        return script + "at " + std::to_string(at + 0.02 * targets.size() + 0.05) + " up " + ScreenOf(targets.back()) + "\n";
    }

    static constexpr const char* kDialog = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/";
    // The tutorial's play button, and anywhere on the tap-to-start prompt.
    static constexpr const char* kDismissTutorial = "at 1.5 tap 640 100\n";
    static constexpr const char* kTapToStart = "at 1.0 tap 640 500\n";
    TempDir dir;
};

TEST_F(FruitSlicePlay, SlicedFruitScoreAHundredEachAndTimeRunsOutOnALowScore) {
    // The first run finds what is in the air four seconds into the game.
    const std::string start = std::string(kDismissTutorial) + "at 2.0 dump " + dir / "started.json" + "\n";
    Play(start + "at 5.5 dump " + dir / "probe.json" + "\n", 5.6, "probe_prefs.json");
    const nlohmann::json started = Dump("started.json");
    EXPECT_EQ(started["timeScale"], 1.0);
    EXPECT_EQ(Dump("probe.json")["timeScale"], 1.0);
    const std::vector<Thrown> fruit = InPlay(Dump("probe.json"), "Fruits");
    ASSERT_FALSE(fruit.empty());

    // The same run again, now with a finger over that fruit, played to the end.
    const RunResult r = Play(start + SwipeOver(fruit, 5.5) + "at 6.2 dump " + dir / "sliced.json" + "\n", 62.5);
    ASSERT_EQ(r.status, 0) << r.log;
    const int sliced = Count(r.log, "Destroyed: Fruits");
    EXPECT_GE(sliced, 1);
    EXPECT_EQ(Count(r.log, "Destroyed: Bomb"), 0);
    EXPECT_EQ(Score(Dump("sliced.json")), 100 * sliced);
    EXPECT_EQ(TextAt(Dump("sliced.json"), "Canvas/TimeScore/Score"), std::to_string(100 * sliced));
    for (const Thrown& f : fruit) EXPECT_NE(DumpObject(Dump("sliced.json"), f.name + "_child"), nullptr) << f.name;

    // Below 1000 at the end: play again?
    ASSERT_TRUE(ActiveAt(r.dump, "Canvas/PopUps/PopUpDialog"));
    EXPECT_EQ(TextAt(r.dump, std::string(kDialog) + "HeaderHolder/TextHeader"), "Time's up");
    EXPECT_EQ(TextAt(r.dump, std::string(kDialog) + "ContentHolder/TextBG/TextDialog"),
              "Your score is below 1000. Do you want to play again?");
    ExpectEnding(r.dump, "alarm_clock", 100 * sliced);
    EXPECT_EQ(TextAt(r.dump, "Canvas/TimeScore/TimerBG/TimerText"), "0");
    EXPECT_FALSE(ActiveAt(r.dump, "Canvas/WinHolder"));
}

TEST_F(FruitSlicePlay, TheTutorialComesOnceThenTheTapPrompt) {
    const RunResult first = Play("at 0.8 dump " + dir / "first.json" + "\n", 1.0);
    ASSERT_EQ(first.status, 0) << first.log;
    EXPECT_TRUE(ActiveAt(Dump("first.json"), "Canvas/PopUps/PopUpTutorial"));
    EXPECT_EQ(Dump("first.json")["timeScale"], 0.0);

    const RunResult second = Play("at 0.8 dump " + dir / "second.json" + "\n" + kTapToStart + "at 2.5 dump " + dir / "playing.json" + "\n", 2.6);
    ASSERT_EQ(second.status, 0) << second.log;
    EXPECT_TRUE(ActiveAt(Dump("second.json"), "Canvas/PopUps/TapScreenToStart"));
    EXPECT_FALSE(ActiveAt(Dump("second.json"), "Canvas/PopUps/PopUpTutorial"));
    EXPECT_FALSE(ActiveAt(Dump("playing.json"), "Canvas/PopUps/TapScreenToStart"));
    EXPECT_EQ(Dump("playing.json")["timeScale"], 1.0);
}

TEST_F(FruitSlicePlay, AHighScoreEndsOnTheWinScreen) {
    const RunResult r = Play(std::string(kDismissTutorial) + "at 3 call FruitSliceController FruitSliceManager.UpdateScore 5100\n", 63.5);
    ASSERT_EQ(r.status, 0) << r.log;
    ASSERT_TRUE(ActiveAt(r.dump, "Canvas/WinHolder"));
    EXPECT_EQ(TextAt(r.dump, "Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText"),
              "Time is up!\nCongratulations! Your score is: 5100");
    EXPECT_FALSE(ActiveAt(r.dump, "Canvas/PopUps/PopUpDialog"));
}

TEST_F(FruitSlicePlay, ASlicedBombEndsTheGameAndStopsTheClock) {
    // Look for the first bomb in the air.
    std::string probe = kDismissTutorial;
    for (int i = 0; i <= 20; ++i) probe += "at " + std::to_string(6.0 + 0.5 * i) + " dump " + dir / ("at" + std::to_string(i) + ".json") + "\n";
    Play(probe, 16.1, "probe_prefs.json");
    double when = 0;
    std::vector<Thrown> bombs;
    for (int i = 0; i <= 20 && bombs.empty(); ++i) {
        bombs = InPlay(Dump("at" + std::to_string(i) + ".json"), "Bomb");
        when = 6.0 + 0.5 * i;
    }
    ASSERT_FALSE(bombs.empty()) << "no bomb was thrown in ten seconds";

    const std::string clock = "Canvas/TimeScore/TimerBG/TimerText";
    const RunResult r = Play(std::string(kDismissTutorial) + SwipeOver({bombs.front()}, when) + "at " +
                                 std::to_string(when + 0.5) + " dump " + dir / "boom.json" + "\n",
                             when + 4);
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(Count(r.log, "Destroyed: Bomb"), 1);
    EXPECT_NE(DumpObject(Dump("boom.json"), "Explosion"), nullptr);
    ASSERT_TRUE(ActiveAt(r.dump, "Canvas/PopUps/PopUpDialog"));
    EXPECT_EQ(TextAt(r.dump, std::string(kDialog) + "HeaderHolder/TextHeader"), "Game Over!");
    EXPECT_EQ(TextAt(r.dump, std::string(kDialog) + "ContentHolder/TextBG/TextDialog"),
              "You sliced the bomb, do you want to try again?");
    ExpectEnding(r.dump, "bomb", Score(r.dump));
    EXPECT_EQ(TextAt(r.dump, clock), TextAt(Dump("boom.json"), clock));
}

}  // namespace
}  // namespace md::test
