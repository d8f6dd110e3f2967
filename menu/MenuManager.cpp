#include "menu/MenuManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "menu/Menu.h"
#include "shell/GlobalVariables.h"

namespace md {

void MenuManager::Describe(TypeInfo<MenuManager>& t) {
    t.field("star2", &MenuManager::star2)
        .field("star3", &MenuManager::star3)
        .field("disabledObjects", &MenuManager::disabledObjects)
        .field("pausePopUp", &MenuManager::pausePopUp)
        .field("ratePopUp", &MenuManager::ratePopUp)
        .field("responsiveUI", &MenuManager::responsiveUI)
        .op("LoadScene", &MenuManager::LoadScene)
        .op("LoadSceneAsync", &MenuManager::LoadSceneAsync)
        .op("LoadSceneWithDelay", &MenuManager::LoadSceneWithDelay)
        .op("ReloadScene", &MenuManager::ReloadScene)
        .op("LoadNextScene", &MenuManager::LoadNextScene)
        .op("AppQuit", &MenuManager::AppQuit)
        .op("ShowMenu", &MenuManager::ShowMenu)
        .op("CloseMenu", &MenuManager::CloseMenu)
        .op("ShowPopUpMenu", &MenuManager::ShowPopUpMenu)
        .op("ClosePopUpMenu", &MenuManager::ClosePopUpMenu)
        .op("PauseGame", &MenuManager::PauseGame)
        .op("UnpauseGame", &MenuManager::UnpauseGame);
}

MenuManager& MenuManager::OfCanvas() { return Find::Require("Canvas").Require<MenuManager>(); }

void MenuManager::LoadScene(std::string levelName) {
    if (levelName.empty()) {
        Log::Info("Can't load scene: Level name to set");
        return;
    }
    try {
        SceneManager::LoadScene(levelName);
    } catch (const std::exception& e) {
        Log::Info(std::string("Can't load scene: ") + e.what());
    }
}

void MenuManager::LoadSceneAsync(std::string levelName) {
    if (levelName.empty()) {
        Log::Info("Can't load scene: Level name to set");
        return;
    }
    try {
        SceneManager::LoadSceneAsync(levelName);
    } catch (const std::exception& e) {
        Log::Info(std::string("Can't load scene: ") + e.what());
    }
}

Routine MenuManager::LoadSceneWithDelay(std::string levelName) {
    co_await WaitForSeconds(1.0);
    SceneManager::LoadScene(levelName);
}

void MenuManager::ReloadScene() {
    UnpauseGame();
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
}

void MenuManager::LoadNextScene() {
    int index = SceneManager::GetActiveScene().buildIndex();
    if (index == 7) {
        SceneManager::LoadScene(2);
        GlobalVariables::loadingMainFromLast = true;
    } else {
        SceneManager::LoadScene(index + 1);
    }
}

void MenuManager::AppQuit() { Engine::RequestQuit(); }

void MenuManager::ShowMenu(SceneObject* menu) {
    if (currentMenu) currentMenu->SetIsOpen(false);
    if (!menu) throw SceneError("ShowMenu was given no menu");
    menu->SetActive(true);
    currentMenu = Ref<Menu>(&menu->Require<Menu>());
    currentMenu->SetIsOpen(true);
}

void MenuManager::CloseMenu(SceneObject* menu) {
    if (!menu) return;
    menu->Require<Menu>().SetIsOpen(false);
    menu->SetActive(false);
}

void MenuManager::ShowPopUpMenu(SceneObject* menu) {
    if (!menu) throw SceneError("ShowPopUpMenu was given no popup");
    menu->SetActive(true);
    currentPopUpMenu = Ref<Menu>(&menu->Require<Menu>());
    currentPopUpMenu->SetIsOpen(true);
}

void MenuManager::ClosePopUpMenu(SceneObject* menu) {
    // A missing popup fails inside the routine, so the caller's remaining steps still run.
    StartRoutine(HidePopUp(Ref<SceneObject>(menu)));
}

Routine MenuManager::HidePopUp(Ref<SceneObject> menu) {
    if (!menu) throw SceneError("HidePopUp was given no popup");
    menu->Require<Menu>().SetIsOpen(false);
    co_await WaitForSeconds(1.2);
    if (menu) menu->SetActive(false);
}

void MenuManager::PauseGame() {
    gamePaused = true;
    ShowPopUpMenu(pausePopUp.get());
    Time::SetTimeScale(0);
}

void MenuManager::UnpauseGame() {
    gamePaused = false;
    ClosePopUpMenu(pausePopUp.get());
    Time::SetTimeScale(1);
}

}  // namespace md
