// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "AppRun.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "menu/MenuManager.h"
#include "shell/GlobalVariables.h"
#include "shell/StartupComponents.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

// A session opened on one scene, frame by frame.
class SceneFlow : public ::testing::Test {
protected:
    // Starts a headless session with a fixed seed and preferences of its own, then runs one frame,
    // so a test begins with the scene already running.
    void Open(const std::string& scene, const std::string& assetsDir = "") {
        session = std::make_unique<GameSession>(MarketDaySetup());
        Options o;
        o.headless = true;
        o.scene = scene;
        o.seed = 1;
        o.prefsFile = dir / "prefs.json";
        o.assetsDir = assetsDir;
        session->Begin(o);
        Frames(1);
    }
    void Frames(int n) {
        // Game time moves by exactly 1/60 second a frame however long the frame really takes, so
        // 60 frames are one second on any machine.
        for (int i = 0; i < n; ++i) session->Frame(1.0 / 60.0);
    }
    void TearDown() override {
        // The session goes first, so that nothing of its scene is still alive when the
        // process-wide state is put back for the next test.
        session.reset();
        GlobalVariables::ResetForTests();
        MenuManager::gamePaused = false;
        Time::SetTimeScale(1);
    }
    TempDir dir;
    std::unique_ptr<GameSession> session;
};

TEST_F(SceneFlow, TheSplashBarStepsBeforeTheRealLoad) {
    Open("Splash");
    Image& bar = Find::Require("ProgressBar").Require<Image>();
    ASSERT_EQ(bar.fillAmount, 0.0f);
    std::vector<float> seen;
    std::vector<double> when;
    // The limit of 60 frames, one second of game time, makes a splash that never finishes fail the
    // test instead of hanging it.
    for (int i = 0; i < 60 && SceneManager::GetActiveScene().name() == "Splash"; ++i) {
        Frames(1);
        // The frame just run may have replaced the scene, and `bar` belongs to the splash, so it
        // must not be read once another scene is active.
        if (SceneManager::GetActiveScene().name() != "Splash") break;
        // Only changes are recorded, measured from the empty bar, so `seen` holds one entry for
        // each step and `when` the time at which it showed.
        if (bar.fillAmount != (seen.empty() ? 0.0f : seen.back())) {
            seen.push_back(bar.fillAmount);
            when.push_back(Time::timeSinceLevelLoad());
        }
    }
    // This has to stop the test when it fails, because the loop below indexes the first ten
    // entries.
    ASSERT_GE(seen.size(), 10u);
    for (int step = 0; step < 10; ++step) {
        // The bar grows by a twentieth each time: 0.05 at step 0 and 0.5 at step 9, so the real
        // load begins with the bar no less than half full.
        EXPECT_NEAR(seen[step], 0.05f * (step + 1), 1e-5f) << step;
        if (step > 0) {
            // A step of 0.05 seconds is three frames long, but a change can be seen only at a
            // frame's end, so one frame either way is allowed.
            EXPECT_NEAR(when[step] - when[step - 1], 0.05, 1.0 / 60 + 1e-6) << step;
        }
    }
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainScene");
}

TEST_F(SceneFlow, LoadingOperationsOfTheMenuManager) {
    Open("MainScene");
    MenuManager& menu = MenuManager::OfCanvas();
    Log::StartCapture();
    menu.LoadScene("");
    Frames(1);
    EXPECT_TRUE(Log::Captured("Can't load scene: Level name to set"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainScene");

    // A load that cannot start is a fault of the scene data: an error line naming it.
    ExpectLoggedError("Can't load scene: Scene 'NoSuchScene' couldn't be loaded");
    menu.LoadScene("NoSuchScene");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainScene");

    // Building LoadSceneWithDelay's routine without running it loads nothing.
    { Routine unused = menu.LoadSceneWithDelay("Splash"); }
    // These frames give 1.5 seconds of game time in which a load started by mistake could show
    // itself.
    Frames(90);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainScene");
}

// A damaged game scene opened from the menu is an error line with its file and place; the menu stays.
TEST_F(SceneFlow, ADamagedSceneOpenedFromTheMenuIsAnError) {
    // The damage is done to a copy, so the real assets stay as they are for the other tests.
    std::filesystem::copy(DefaultAssetsDir(), dir / "assets", std::filesystem::copy_options::recursive);
    dir.Write("assets/scenes/MiniGameShopping.json", R"({"scene": "MiniGameShopping", "objects": [{"name": "Shop",)");
    Open("MainScene", dir / "assets");
    ExpectLoggedError("Can't load scene: " + (dir / "assets/scenes/MiniGameShopping.json") + ":1:");
    MenuManager::OfCanvas().LoadScene("MiniGameShopping");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainScene");
}

TEST_F(SceneFlow, NextSceneWrapsFromTheLastToTheMainScene) {
    // The game's own assets with a build list whose index 7, the last of the cycle, is a small scene.
    std::filesystem::copy(DefaultAssetsDir(), dir / "assets", std::filesystem::copy_options::recursive);
    dir.Write("assets/build.json",
              R"({"scenes": ["Intro", "Splash", "MainScene", "Gallery", "MiniGameShopping", "MiniGameFruitSlice",
                             "LoadingAfterMiniGame", "LastInCycle"]})");
    // The small scene needs a canvas with a MenuManager because the test asks OfCanvas for one
    // once this scene is open.
    dir.Write("assets/scenes/LastInCycle.json",
              R"({"objects": [{"name": "Canvas", "components": [{"type": "MenuManager"}], "children": [{"name": "PopUps"}]}]})");
    Open("MainScene", dir / "assets");
    SceneManager::LoadScene(7);
    Frames(2);
    // Stops here if the last scene did not open, since the wrap below would then start from the
    // wrong index.
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), 7);
    MenuManager::OfCanvas().LoadNextScene();
    // The flag is checked before any further frame runs: LoadNextScene has to set it at once. The
    // frames after it bring the wrap itself, from index 7 to MainScene at index 2, not to index 0.
    EXPECT_TRUE(GlobalVariables::loadingMainFromLast);
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainScene");
}

TEST_F(SceneFlow, ReloadWhilePausedRunsTimeAgain) {
    Open("MainScene");
    MenuManager& menu = MenuManager::OfCanvas();
    // Time is stopped and the flag set by hand, as a pause would leave them. ReloadScene must undo
    // both before it returns, or the reloaded scene would start with its time standing still.
    Time::SetTimeScale(0);
    MenuManager::gamePaused = true;
    menu.ReloadScene();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(MenuManager::gamePaused);
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainScene");
}

TEST_F(SceneFlow, TheDateGateHidesItsObjectUpToItsInstant) {
    Open("MainScene");
    // Tries both sides of the limit: at the exact instant the object is still hidden, and a single
    // tick later it stays active. Each pass makes a new object, because the first one has been
    // switched off.
    for (int64_t extra : {int64_t{0}, int64_t{1}}) {
        Clock::SetStart(DateTime::FromTicks(datecheck::kShowFromTicks + extra));
        SceneObject& o = SceneObject::Create("Gated");
        auto& gate = o.AddComponent<datecheck>();
        gate.Start();  // no time passes before the check
        EXPECT_EQ(o.activeSelf(), extra > 0) << "ticks after the instant: " << extra;
    }
}

}  // namespace
}  // namespace md::test
