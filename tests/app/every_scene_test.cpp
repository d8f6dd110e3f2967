// SPDX-License-Identifier: MIT
// Every scene of the build list and every scene and template file of the assets: each loads, runs
// a few hundred frames headless and logs no error.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "AppRun.h"
#include "engine/data/SceneFiles.h"

namespace md::test {
namespace {
namespace fs = std::filesystem;

constexpr const char* kFrames = "300";

// The names of the JSON files in a folder, sorted.
std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class EveryScene : public ::testing::Test {
protected:
    // A fresh start of the game that opens `scene` directly and runs the frames, each of them
    // built and those where the change stamp stood still checked against the frame before.
    void ExpectCleanRun(const std::string& scene, const fs::path& assetsDir) {
        fs::remove(dir / "prefs.json");
        dir.Write("shots.txt", "at 0.5 shot " + dir / "early.png" + "\nat 2 shot " + dir / "later.png" + "\n");
        RunResult r = RunGame(dir, {"--assets", assetsDir.string(), "--prefs", dir / "prefs.json", "--scene", scene, "--frames",
                                    kFrames, "--seed", "7", "--now", "2026-05-04T10:00:00", "--input", dir / "shots.txt",
                                    "--screenshot", dir / "last.png", "--check-still-frames"});
        EXPECT_EQ(r.status, 0) << scene << ":\n" << r.log;
        EXPECT_EQ(r.log.find("error: "), std::string::npos) << scene << " logged an error:\n" << r.log;
    }

    const fs::path assets = DefaultAssetsDir();
    TempDir dir;
};

TEST_F(EveryScene, EachSceneOfTheBuildListHasAFileAndRunsWithoutErrors) {
    for (const std::string& name : ReadBuildList(assets)) {
        if (!fs::exists(assets / "scenes" / (name + ".json"))) {
            ADD_FAILURE() << "assets/build.json names the scene \"" << name << "\", but assets/scenes has no file for it";
            continue;
        }
        ExpectCleanRun(name, assets);
    }
}

TEST_F(EveryScene, EachSceneFileIsInTheBuildList) {
    const std::vector<std::string> built = ReadBuildList(assets);
    for (const std::string& name : FileNames(assets / "scenes"))
        EXPECT_NE(std::find(built.begin(), built.end(), name), built.end())
            << "assets/scenes/" << name << ".json cannot be opened: assets/build.json does not name it";
}

// Each template in a small scene of its own: one of the user interface (it has a rectangle) on the
// mini-games' canvas, any other at the root.
TEST_F(EveryScene, EachTemplateLoadsInASceneAndRunsWithoutErrors) {
    const fs::path copy = fs::path(dir / "assets");
    fs::copy(assets, copy, fs::copy_options::recursive);
    std::vector<std::string> built = ReadBuildList(assets);
    built.push_back("TemplateHost");
    std::ofstream(copy / "build.json") << nlohmann::json{{"scenes", built}}.dump();
    const nlohmann::json camera = {{"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {0, 0, -10}},
                                   {"components", {{{"type", "Camera"}}}}};
    for (const std::string& name : FileNames(assets / "templates")) {
        const bool onCanvas = SceneFiles::ReadJson(assets / "templates" / (name + ".json")).contains("rect");
        const nlohmann::json made = {{"template", name}};
        const nlohmann::json host =
            onCanvas ? nlohmann::json{{"template", "MiniGameCanvas"}, {"children", {made}}} : made;
        std::ofstream(copy / "scenes" / "TemplateHost.json") << nlohmann::json{{"objects", {camera, host}}}.dump();
        ExpectCleanRun("TemplateHost", copy);
    }
}

}  // namespace
}  // namespace md::test
