// SPDX-License-Identifier: MIT
// The main scene and every mini-game at the window shapes players have: portrait phones, 4:3
// screens, the landscape reference, ultrawide and 4K. The widgets that sit at the screen's edges
// stay whole on the screen and none of them covers another, read from the dump's screen
// rectangles.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppRun.h"
#include "engine/data/SceneFiles.h"

namespace md::test {
namespace {

struct WindowSize {
    int width, height;
};

const WindowSize kSizes[] = {{720, 1280}, {800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}, {3840, 2160}};

// The widgets a scene shows along its edges, each drawn by one or more objects (by path); a scene
// shows the ones it has.
struct Widget {
    const char* name;
    std::vector<std::string> paths;
};

const std::vector<Widget> kEdgeWidgets = {
    // main scene: the top buttons, the title sign and the carousel arrows
    {"store button", {"Canvas/ButtonMoreGames"}},
    {"all games button", {"Canvas/ButtonAllGames"}},
    {"sound button", {"Canvas/ButtonSound"}},
    {"parents' corner button", {"Canvas/ButtonParents"}},
    {"title", {"Canvas/Scenery/Shop/Sign"}},
    {"carousel arrow back", {"Canvas/Games/ButtonBackward"}},
    {"carousel arrow forward", {"Canvas/Games/ButtonForward"}},
    // every mini-game's canvas: pause and menu buttons, the stopwatch
    {"pause button", {"Canvas/ButtonPause"}},
    {"menu button", {"Canvas/MenuButtons/Toggle/ButtonMenu"}},
    {"stopwatch", {"Canvas/Stopwatch/Face", "Canvas/Stopwatch/Bubble"}},
    // fruit slice: its stopwatch and score, and the prompt before play
    {"fruit slice stopwatch", {"Canvas/TimeScore/TimerBG"}},
    {"score", {"Canvas/TimeScore/Score"}},
    {"tap to start", {"Canvas/PopUps/TapScreenToStart/Bubble"}},
    // food maker: the recipe board along the top, with its label over the board's top edge
    {"recipe board", {"Canvas/MagicPotionGame/MissionBoard", "Canvas/MagicPotionGame/MissionBoard/Label"}},
    // feeding the penguin: the countdown and the score
    {"feeding countdown", {"Canvas/TimerLifeBg/TimerBG"}},
    {"feeding score", {"Canvas/TimerLifeBg/ScoreBG", "Canvas/TimerLifeBg/Score"}}};

struct Rect {
    std::string name;
    float x, y, width, height;
    bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << r.name << " [" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "]";
}

// The shown edge widgets of a dump, each with the screen rectangle around its drawn objects.
std::vector<Rect> ShownEdgeWidgets(const nlohmann::json& dump) {
    std::vector<Rect> out;
    for (const Widget& widget : kEdgeWidgets) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const std::string& path : widget.paths) {
            const nlohmann::json* o = DumpObject(dump, path);
            if (!o || !(*o)["activeInHierarchy"].get<bool>() || !o->contains("screenRect")) continue;
            const auto& r = (*o)["screenRect"];
            x0 = std::min(x0, r[0].get<float>());
            y0 = std::min(y0, r[1].get<float>());
            x1 = std::max(x1, r[0].get<float>() + r[2].get<float>());
            y1 = std::max(y1, r[1].get<float>() + r[3].get<float>());
        }
        if (x1 >= x0) out.push_back({widget.name, x0, y0, x1 - x0, y1 - y0});
    }
    return out;
}

// The main scene and every mini-game of the build list.
std::vector<std::string> ScenesToLayOut() {
    std::vector<std::string> scenes;
    for (const std::string& name : ReadBuildList(DefaultAssetsDir()))
        if (name == "MainScene" || name.starts_with("MiniGame")) scenes.push_back(name);
    return scenes;
}

TEST(WindowShapes, EdgeWidgetsStayWholeOnScreenAndApartAtEveryShape) {
    TempDir dir;
    // Tutorials already seen, so each game shows its play screen.
    const std::string seen = R"({"ShoppingTut": 1, "FoodMakerTut": 1, "CleanUpTut": 1, "ClassificationTut": 1,
                                 "FruitSliceTut": 1, "FoodCollectingTut": 1, "WatchedTutorial": 1})";
    for (const std::string& scene : ScenesToLayOut()) {
        for (const WindowSize size : kSizes) {
            const std::string shape = std::to_string(size.width) + "x" + std::to_string(size.height);
            SCOPED_TRACE(scene + " at " + shape);
            dir.Write("prefs.json", seen);
            const RunResult run = RunGame(dir, {"--scene", scene, "--size", shape, "--frames", "90", "--seed", "3",
                                                "--prefs", dir / "prefs.json", "--now", "2026-05-04T10:00:00"});
            ASSERT_EQ(run.status, 0) << run.log;
            const std::vector<Rect> widgets = ShownEdgeWidgets(run.dump);
            ASSERT_GE(widgets.size(), 2u) << "the scene shows too few of the known edge widgets to check";
            // Half a pixel of slack for rounding at the screen's edge.
            const float w = static_cast<float>(size.width) + 0.5f, h = static_cast<float>(size.height) + 0.5f;
            for (const Rect& r : widgets) {
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w && r.y + r.height <= h) << r << " leaves the screen";
                EXPECT_GT(r.width * r.height, 0) << r << " is drawn with no size";
            }
            for (size_t i = 0; i < widgets.size(); ++i)
                for (size_t j = i + 1; j < widgets.size(); ++j)
                    EXPECT_FALSE(widgets[i].Overlaps(widgets[j])) << widgets[i] << " overlaps " << widgets[j];
        }
    }
}

TEST(WindowShapes, TheReferenceAreaFitsWholeAndCentredInTheCanvas) {
    // The scene's sky, stretched over the canvas, fills the whole screen (no bars), while the
    // shop in the reference area keeps its proportions at the fitted scale, centred.
    TempDir dir;
    for (const WindowSize size : kSizes) {
        const std::string shape = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(shape);
        const RunResult run = RunGame(dir, {"--scene", "MainScene", "--size", shape, "--frames", "30", "--prefs", dir / "prefs.json",
                                            "--now", "2026-05-04T10:00:00"});
        ASSERT_EQ(run.status, 0) << run.log;
        const nlohmann::json* sky = DumpObject(run.dump, "Canvas/Scenery/Sky");
        ASSERT_NE(sky, nullptr);
        const auto& r = (*sky)["screenRect"];
        EXPECT_NEAR(r[0].get<float>(), 0, 1);
        EXPECT_NEAR(r[1].get<float>(), 0, 1);
        EXPECT_NEAR(r[2].get<float>(), size.width, 1);
        EXPECT_NEAR(r[3].get<float>(), size.height, 1);
        // The shop's wall is 950 of the reference area's 1280 x 720 units wide.
        const float scale = std::min(size.width / 1280.0f, size.height / 720.0f);
        const nlohmann::json* wall = DumpObject(run.dump, "Canvas/Scenery/Shop/Wall");
        ASSERT_NE(wall, nullptr);
        const auto& wr = (*wall)["screenRect"];
        EXPECT_NEAR(wr[2].get<float>(), 950 * scale, 1);
        EXPECT_NEAR(wr[0].get<float>() + wr[2].get<float>() / 2, size.width / 2.0f, 1);
    }
}

}  // namespace
}  // namespace md::test
