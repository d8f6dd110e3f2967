#pragma once
// The menu manager every scene's "Canvas" carries: scene loading for its buttons, menus and
// popups, pause and unpause.

#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace md {

class Menu;

class MenuManager : public Component {
public:
    static inline bool gamePaused = false;

    // Set in the scene.
    Ref<SceneObject> star2, star3;
    std::vector<Ref<SceneObject>> disabledObjects;
    Ref<SceneObject> pausePopUp;
    Ref<SceneObject> ratePopUp;
    std::vector<Ref<SceneObject>> responsiveUI;

    static void Describe(TypeInfo<MenuManager>& t);
    // The menu manager of the scene object "Canvas".
    static MenuManager& OfCanvas();

    // Scene loading.
    void LoadScene(std::string levelName);
    void LoadSceneAsync(std::string levelName);
    Routine LoadSceneWithDelay(std::string levelName);
    void ReloadScene();
    void LoadNextScene();
    void AppQuit();

    // Menus and popups.
    void ShowMenu(SceneObject* menu);
    void CloseMenu(SceneObject* menu);
    void ShowPopUpMenu(SceneObject* menu);
    void ClosePopUpMenu(SceneObject* menu);
    Routine HidePopUp(Ref<SceneObject> menu);

    void PauseGame();
    void UnpauseGame();

protected:
    Ref<Menu> currentMenu;
    Ref<Menu> currentPopUpMenu;
    Ref<SceneObject> menuButtons;
    RoutineHandle currentCoroutine;
    Ref<SceneObject> popups;
};

}  // namespace md
