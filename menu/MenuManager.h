// SPDX-License-Identifier: MIT
#pragma once
// The menu manager every scene's "Canvas" carries: scene loading for its buttons, menus and
// popups, message and dialog popups, pause and unpause, the back key, the banner layout, the
// advertising calls and web addresses, and the win screen with its stars.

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
    // Panels the rate prompt waits for: it opens once none of them shows (one popup at a time).
    std::vector<Ref<SceneObject>> ratePopUpWaitsFor;
    std::vector<Ref<SceneObject>> responsiveUI;
    // Shown while the corner menu is open: it takes the touches meant for the held play.
    Ref<SceneObject> menuButtonsShield;
    // The maker's page in the store, opened by the "more games" button.
    std::string storeLink = "https://play.google.com/store/apps/developer?id=Market+Day+Games";

    static void Describe(TypeInfo<MenuManager>& t);
    // The menu manager of the scene object "Canvas".
    static MenuManager& OfCanvas();

    void Awake() override;
    void Start() override;
    void Update() override;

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
    void EnableObject(SceneObject* go);
    void DisableObject(SceneObject* go);
    void ToggleObject(SceneObject* go);

    // Messages and dialogs.
    void ShowMessage(std::string message);
    void ShowPopUpMessage(std::string messageTitleText, std::string messageText);
    void ShowPopUpMessageTitleText(std::string messageTitleText);
    void ShowPopUpMessageCustomMessageText(std::string messageText);
    void ShowPopUpDialog(std::string dialogTitleText, std::string dialogMessageText);
    void ShowPopUpDialogTitleText(std::string dialogTitleText);
    void ShowPopUpDialogCustomMessageText(std::string dialogMessageText);
    void Test();
    void Test2();

    void PauseGame();
    void UnpauseGame();
    // The back key: closes the newest open popup, or pauses, unpauses, leaves or quits.
    void HandleBackKey();

    // Moves the responsive objects' upper edge down to make room for the banner.
    void UpdateUI(float moveUp);
    void ActionButtonClick(int ID);
    void BuyInApp();
    void Play_ButtonClick();

    // Advertising and web addresses.
    void openinter();
    void openrewarded();
    void CompleteMethod(bool completed, std::string advertiser);
    void Openstorelink();
    void openad(std::string link);

    // Win screen, stars, delayed dialog, in-game menu buttons.
    void DisplayWinScreen(std::string textToDisplay, float delay);
    Routine WinScreenCoroutine(std::string textToDisplay, float delay);
    void ShowPopUpDialogWithDelay(std::string title, std::string text, float delay);
    Routine DelayedDialogCoroutine(std::string title, std::string text, float delay);
    void UpdateStars(int numOfStars);
    void ToggleMenuButtons();
    Routine MoveScoreTextHorizontal(float f, float delay);

    // Whether the child's play is over or hidden: the round has ended, a popup is open (not one
    // animating away) or the win screen shows. What plays over the game waits behind it.
    bool PlayCovered() const;
    // Shows the rate popup once none of `ratePopUpWaitsFor` shows.
    void ShowRatePopUpWhenClear();

    Menu* currentMenuForTests() const;
    Menu* currentPopUpMenuForTests() const;

protected:
    Ref<Menu> currentMenu;
    Ref<Menu> currentPopUpMenu;
    Ref<SceneObject> menuButtons;
    RoutineHandle currentCoroutine;
    Ref<SceneObject> popups;
    RoutineHandle ratePrompt_;  // the rate prompt waiting for the screen to clear

private:
    SceneObject& Below(std::string_view path) const;
    void SetLabel(std::string_view path, std::string text) const;
    void ShiftPopUpsForBanner();
    void ReopenCarouselAfterWrap();
    void SetFruitSlicingEnabled(bool enabled);
    void HoldPlayClock(bool held);
    // Everything a pause stops, without the pause popup: time, the slicing, the play clock.
    void HoldPlay(bool held);
    bool MenuButtonsOpen() const;
    Routine RatePopUpWhenClear();
    static void LightStar(SceneObject* star);
};

}  // namespace md
