// SPDX-License-Identifier: MIT
#pragma once
// The feeding scene's own menu manager: scene loading, panels, popups and the message popup as
// the shared menu manager has them, with these differences: at its start it only shows its first
// panel (no music, no banner layout, no rate prompt, no back key); a panel it replaces is hidden
// at once; every popup it opens is named in the log; a dialog shows in the message popup. Its own
// panels are Menu_FTA; the shared canvas's popups (plain Menu) serve it as well.

#include "menu/MenuManager.h"

namespace md {

class MenuManager_FTA : public MenuManager {
public:
    // Set in the scene: `currentMenu` (the panel shown at start), `disabledObjects`.
    static void Describe(TypeInfo<MenuManager_FTA>& t);
    void Awake() override {}
    void Start() override;
    void Update() override {}

    void ShowMenu(SceneObject* menu);
    void ShowPopUpMenu(SceneObject* menu);
    // The message popup is the canvas's ("Canvas/PopUps/PopUpMessage"), wherever this manager sits.
    void ShowPopUpMessage(std::string messageTitleText, std::string messageText);
    void ShowPopUpMessageTitleText(std::string messageTitleText);
    void ShowPopUpMessageCustomMessageText(std::string messageText);
    void ShowPopUpDialog(std::string dialogTitleText, std::string dialogMessageText);
    void ShowPopUpDialogCustomMessageText(std::string dialogMessageText);
    // No advertising in this scene.
    void ShowStartInterstitial() {}
    void ShowExitInterstitial() {}
    // "currentMenu", "currentPopUpMenu": the panels' names or null.
    void DumpState(nlohmann::json& out) const override;
};

}  // namespace md
