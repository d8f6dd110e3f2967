// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "AnimTestSupport.h"
#include "engine/data/SceneFiles.h"

namespace md::test {
namespace {
namespace fs = std::filesystem;

// Animators and clip players as scene files describe them (the clips come from tests/anim/data).
class AnimSceneFields : public AnimTest {
protected:
    // The process id in the folder name keeps test processes that run side by side out of each
    // other's files, and the removal clears what an earlier process with the same id may have
    // left.
    void SetUp() override {
        AnimTest::SetUp();
        assets = fs::temp_directory_path() / ("md_anim_scenes_" + std::to_string(::getpid()));
        fs::remove_all(assets);
        fs::create_directories(assets / "scenes");
        files = std::make_unique<SceneFiles>(assets);
        // SceneManager is handed a plain pointer while the fixture keeps ownership, so the source
        // has to be unset before `files` is destroyed. TearDown does that, and the member itself
        // dies only after TearDown.
        SceneManager::SetSource(files.get());
        SceneManager::SetBuildList({"Stage"});
    }
    void TearDown() override {
        AnimTest::TearDown();
        SceneManager::SetSource(nullptr);
        fs::remove_all(assets);
    }
    // `objects` is the inside of the JSON array: objects separated by commas, without the square
    // brackets. Each call replaces the file, and the temporary stream closes it at the end of the
    // statement, so the text is complete before a load reads it.
    void WriteStage(const std::string& objects) {
        std::ofstream(assets / "scenes" / "Stage.json") << R"({"scene": "Stage", "objects": [)" + objects + "]}";
    }
    // Turns a refusal into text the test can search. Only DataError is caught, so another kind of
    // exception still fails the test, and a scene accepted by mistake gives "loaded", which holds
    // none of the expected phrases.
    std::string PrepareError() {
        try {
            files->Prepare("Stage");
        } catch (const DataError& e) {
            return e.what();
        }
        return "loaded";
    }

    fs::path assets;
    std::unique_ptr<SceneFiles> files;
};

TEST_F(AnimSceneFields, ReadControllersClipsAndClocks) {
    WriteStage(R"(
        {"name": "Pause", "components": [{"type": "Animator", "controller": "Door", "updateMode": "unscaledTime", "speed": 2}]},
        {"name": "Belt", "components": [{"type": "ClipPlayer", "clips": ["DoorOpening", "Beeps"], "playAutomatically": true}]},
        {"name": "Lamp", "components": [{"type": "Animator", "controller": {
            "parameters": {"On": "bool"},
            "layers": [{"default": "Off", "states": {
                "Off": {"transitions": [{"to": "Lit", "when": [{"param": "On", "is": true}]}]}, "Lit": {}}}]}}]})");
    SceneManager::LoadScene("Stage");
    Frames(1);

    auto& pause = Find::Require("Pause").Require<Animator>();
    EXPECT_EQ(pause.updateMode(), AnimUpdateMode::UnscaledTime);
    EXPECT_EQ(pause.speed, 2.0f);
    EXPECT_TRUE(pause.IsInState("Shut"));

    auto& belt = Find::Require("Belt").Require<ClipPlayer>();
    // The scene names no clip to start with, so playAutomatically has to take the first of the
    // list, DoorOpening and not Beeps.
    EXPECT_TRUE(belt.IsPlaying("DoorOpening")) << "the first clip starts by itself";
    EXPECT_EQ(belt.updateMode(), AnimUpdateMode::Normal);

    auto& lamp = Find::Require("Lamp").Require<Animator>();
    // Setting the parameter only makes the condition true; the frame that follows is what lets the
    // animator take the transition from Off to Lit.
    lamp.SetBool("On", true);
    Frames(1);
    EXPECT_TRUE(lamp.IsInState("Lit"));

    SceneObject& copy = Instantiate(Find::Require("Pause"));
    auto& copied = copy.Require<Animator>();
    EXPECT_EQ(copied.controller(), pause.controller());
    EXPECT_EQ(copied.updateMode(), AnimUpdateMode::UnscaledTime);
}

TEST_F(AnimSceneFields, ThePopupControllerRunsOnRealTimeUnlessTheSceneSaysOtherwise) {
    // The Popup controller comes from the game's own animation folder, so the directory has to be
    // switched before the load that looks the name up.
    AnimLibrary::SetDirectory(std::string(MD_ASSETS_DIR) + "/anim");
    WriteStage(R"(
        {"name": "PopUpPause", "components": [{"type": "Animator", "controller": "Popup"}]},
        {"name": "PopUpSlow", "components": [{"type": "Animator", "controller": "Popup", "updateMode": "normal"}]})");
    SceneManager::LoadScene("Stage");
    Frames(1);
    // This object gives no updateMode, so the clock comes from the controller; on the other one
    // the scene's "normal" overrules it.
    EXPECT_EQ(Find::Require("PopUpPause").Require<Animator>().updateMode(), AnimUpdateMode::UnscaledTime);
    EXPECT_EQ(Find::Require("PopUpSlow").Require<Animator>().updateMode(), AnimUpdateMode::Normal);
}

TEST_F(AnimSceneFields, FaultsNameTheSceneFileAndTheAnimationFile) {
    struct Case {
        const char* objects;
        // Every one of these has to occur in the error: the place, counted from 0 (the bad second
        // clip is clips[1]), and the reason.
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {R"({"name": "P", "components": [{"type": "Animator", "controller": "Ghost"}]})",
         {"Stage.json: at objects[0].components[0].controller", "animator controller \"Ghost\" does not exist"}},
        {R"({"name": "P", "components": [{"type": "Animator", "controller": {"layers": []}}]})",
         {"Stage.json: at objects[0].components[0].controller.layers", "at least one layer"}},
        {R"({"name": "P", "components": [{"type": "Animator", "controller": "Door", "updateMode": "slow"}]})",
         {"at objects[0].components[0].updateMode", "\"unscaledTime\""}},
        {R"({"name": "P", "components": [{"type": "ClipPlayer", "clips": ["Beeps", "Ghost"]}]})",
         {"at objects[0].components[0].clips[1]", "clip \"Ghost\" does not exist"}},
    };
    for (const Case& c : cases) {
        // One SceneFiles serves all the cases, so each Prepare has to see the text just written
        // and not the case before it.
        WriteStage(c.objects);
        std::string error = PrepareError();
        for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace md::test
