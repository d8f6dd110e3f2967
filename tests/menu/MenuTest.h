// SPDX-License-Identifier: MIT
#pragma once
// Scenes for the menu and mini-game tests: a main scene with the carousel menu and the rate
// prompt, and mini-game scenes on the shared mini-game canvas, each with the sound manager and a
// main camera that counts the "StartGame" messages it hears.

#include <filesystem>

#include "menu/Menu.h"
#include "tests/shell/GameTest.h"

namespace md::test {

class StartGameCounter : public Component {
public:
    int heard = 0;
    static void Describe(TypeInfo<StartGameCounter>& t) { t.op("StartGame", &StartGameCounter::StartGame); }
    void StartGame() { heard++; }
};

class MenuTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (!Registry::Get().Find("StartGameCounter")) Registry::Get().Register<StartGameCounter>("StartGameCounter");
        // The menu tests' own templates, whichever test folder uses this fixture.
        testFiles = std::make_unique<SceneFiles>(std::filesystem::path(__FILE__).parent_path() / "data");
        DefineScene("MainScene", [this] {
            EnsurePersistentObjects();
            MainCamera();
            testFiles->Instantiate("MainSceneCanvas");
        });
        DefineScene("LoadingAfterMiniGame", [] { MainCamera(); });
    }

    // A mini-game scene on the shared canvas; `withManager` adds the mini-game manager.
    void DefineMiniGame(const std::string& name, bool withManager, std::function<void()> extra = nullptr) {
        DefineScene(name, [withManager, extra] {
            EnsurePersistentObjects();
            MainCamera().AddComponent<StartGameCounter>();
            FromTemplate("MiniGameCanvas");
            if (withManager) SceneObject::Create("MiniGameManager").AddComponent<MiniGameManager>();
            if (extra) extra();
        });
    }

    static MenuManager& Menus() { return MenuManager::OfCanvas(); }
    static bool IsOpen(std::string_view path) { return Object(path).Require<Menu>().IsOpen(); }
    static int StartGameHeard() { return Camera::main()->gameObject().Require<StartGameCounter>().heard; }

    std::unique_ptr<SceneFiles> testFiles;
};

}  // namespace md::test
