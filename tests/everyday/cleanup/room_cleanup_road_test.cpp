// SPDX-License-Identifier: MIT
// The room clean-up game played through the command-line door on its real scene: every spot held
// under its tool until it is clean, every piece of trash carried to the bin, then the win screen;
// by dragging, by taps only and by keys only (a tool put onto its spot rests there and cleans).

#include "menu/AnimationEvents.h"
#include "tests/everyday/CommandLinePlay.h"

namespace md::test {
namespace {

// The tools and the trash float this far above the finger.
constexpr Vec2 kLift{0, 40};

class RoomCleanUpRoad : public CommandLinePlay, public ::testing::WithParamInterface<Hand> {
protected:
    // The finger goes down on `from`, slides to `to` in half a second, stays there until `hold`
    // seconds have passed since it went down and lifts; then the game settles for a second.
    void Carry(Vec2 from, Vec2 to, double hold) {
        const double start = session->elapsed() + kFrame;
        std::string script;
        char line[96];
        std::snprintf(line, sizeof line, "at %.4f down %.1f %.1f\n", start, from.x, from.y);
        script += line;
        constexpr int kSteps = 10;
        for (int i = 1; i <= kSteps; ++i) {
            const Vec2 p = from + (to - from) * (i / float(kSteps));
            std::snprintf(line, sizeof line, "at %.4f move %.1f %.1f\n", start + 0.05 * i, p.x, p.y);
            script += line;
        }
        std::snprintf(line, sizeof line, "at %.4f up %.1f %.1f\n", start + hold, to.x, to.y);
        script += line;
        Play(script, 1.0);
    }
    // Holds the tool on the spot long enough at 60 frames a second for the spot to fade away.
    void Rub(const std::string& tool, const std::string& spot) {
        const std::string path = ToolPath(tool);
        if (!ByTaps()) {
            Carry(OnScreen(path), OnScreen("Canvas/Dirt/" + spot) - kLift, 3.0);
        } else {
            // A tool still lifted from its kind's other spot needs no tap of its own.
            if (!At(path)["isHoldingItem"]) Press(GetParam(), OnScreen(path), 0.4);
            Press(GetParam(), OnScreen("Canvas/Dirt/" + spot), 4.0);
        }
    }
    void Bin(const std::string& trash) {
        if (ByTaps()) PutWithout(GetParam(), OnScreen(trash), OnScreen("Canvas/Bin"), 1.5);
        else Carry(OnScreen(trash), OnScreen("Canvas/Bin") - kLift, 1.5);
    }
    // Without a drag: by taps or by keys.
    static bool ByTaps() { return GetParam() != Hand::Drags; }
    // A tool lies in its rack, or on the canvas while it is held.
    std::string ToolPath(const std::string& tool) const {
        const std::string racked = "Canvas/Tools/" + tool;
        return DumpObject(dump, racked) ? racked : "Canvas/" + tool;
    }
    bool Shown(const std::string& path) const { return At(path)["activeInHierarchy"]; }
    int Finished() const { return At(ToolPath("Dust"))["itemsFinished"]; }
};

TEST_P(RoomCleanUpRoad, EverySpotRubbedAwayAndEveryPieceBinnedEndsOnTheWinScreen) {
    Begin("MiniGameCleanUp", "17");
    ASSERT_TRUE(Shown("Canvas/PopUps/PopUpTutorial"));
    CloseTutorial(GetParam());
    ASSERT_FALSE(Shown("Canvas/PopUps/PopUpTutorial"));
    EXPECT_EQ(At("Canvas/Tools/Dust")["numOfTargets"], 11);

    struct Clean {
        const char* tool;
        const char* spot;
        int button;  // the button marked by this spot, or -1
    };
    const Clean spots[] = {{"Dust", "Dust1", -1},          {"Dust", "Dust2", 0},       {"WallDamage", "WallDamage2", -1},
                           {"WallDamage", "WallDamage1", 1}, {"WallFilth", "WallFilth", 2}, {"FloorWater", "FloorWater", 3}};
    const char* buttons[] = {"ButtonDust", "ButtonWallDamage", "ButtonWallFilth", "ButtonFloorWater"};
    int finished = 0;
    for (const Clean& c : spots) {
        Rub(c.tool, c.spot);
        const std::string spot = std::string("Canvas/Dirt/") + c.spot;
        EXPECT_TRUE(Shown(spot + "/Clean")) << c.spot;
        EXPECT_LE(At(spot)["color"][3].get<float>(), 0.0f) << c.spot;
        EXPECT_EQ(Finished(), ++finished) << c.spot;
        if (c.button >= 0) {
            EXPECT_TRUE(Shown(std::string("Canvas/ButtonsHolder/") + buttons[c.button] + "/Tick")) << c.spot;
        }
        // A tool is let go once its kind is clean; a tapped one waits, lifted, for its kind's other spot.
        EXPECT_EQ(At(ToolPath(c.tool))["isHoldingItem"], ByTaps() && c.button < 0) << c.spot;
    }
    EXPECT_EQ(At("Canvas/Tools/Dust")["dustCounter"], 0);
    EXPECT_EQ(At("Canvas/Tools/Dust")["wallCounter"], 0);
    EXPECT_FALSE(Log::Captured("Game Over"));

    std::vector<std::string> pieces;
    for (const auto& place : At("Canvas/Mess")["children"]) pieces.push_back(place["path"].get<std::string>() + "/Trash");
    ASSERT_EQ(pieces.size(), 5u);
    for (const std::string& trash : pieces) {
        Bin(trash);
        EXPECT_EQ(At(trash)["localScale"][0], 0) << trash;
        EXPECT_EQ(Finished(), ++finished) << trash;
    }
    EXPECT_EQ(finished, 11);
    EXPECT_TRUE(Log::Captured("Game Over"));
    EXPECT_TRUE(Played("Rubbing"));
    EXPECT_FALSE(Played("FailSound"));
    EXPECT_FALSE(SoundManager::Instance().rubbing->isPlaying());

    ASSERT_TRUE(Shown("Canvas/WinHolder"));
    EXPECT_EQ(At("Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText")["text"], "Amazing!\nThank you for cleaning the room");
    EXPECT_EQ(AnimationEvents::starsToPlay, 3);
    EXPECT_EQ(dump["prefs"]["CleanUpTut"], 1);
}

INSTANTIATE_TEST_SUITE_P(Hands, RoomCleanUpRoad, ::testing::Values(Hand::Drags, Hand::Taps, Hand::Keys),
                         [](const auto& info) { return HandName(info.param); });

}  // namespace
}  // namespace md::test
