// SPDX-License-Identifier: MIT
#include "games/feedanimal/MenuManager_FTA.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "menu/Menu.h"

namespace md {

namespace {
// Switches the scene's panels and opens its popups, keeping one reference to the panel now shown
// and one to the popup opened last. Panels replace each other, so opening one first closes the one
// in currentMenu; a popup opens on top and leaves the panel alone. Messages and dialogs share one
// popup, whose texts are found by path below the canvas. Setting its title only writes the text,
// while setting its body also opens it, so a caller that sets them separately must do the title
// first.
constexpr const char* kMessagePopUp = "PopUps/PopUpMessage";
constexpr const char* kMessageHeader = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessageBody = "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";

bool ActiveSceneIs(std::string_view name) { return SceneManager::GetActiveScene().name() == name; }

// The popups are the canvas's, wherever this manager sits.
SceneObject& BelowCanvas(std::string_view path) { return Find::Require("Canvas").transform().Require(path).gameObject(); }

// An unset reference becomes JSON null, so a dump tells "no menu" from a menu with an empty name.
nlohmann::json NameOf(const Menu* menu) { return menu ? nlohmann::json(menu->gameObject().name()) : nlohmann::json(); }
}  // namespace

void MenuManager_FTA::Describe(TypeInfo<MenuManager_FTA>& t) {
    // ShowPopUpDialogTitleText is bound to the message title setter, because the dialog uses the
    // message popup's header.
    t.field("currentMenu", &MenuManager_FTA::currentMenu)
        .field("disabledObjects", &MenuManager::disabledObjects)
        .field("ratePopUp", &MenuManager::ratePopUp)
        .op("LoadScene", &MenuManager::LoadScene)
        .op("LoadSceneAsync", &MenuManager::LoadSceneAsync)
        .op("LoadSceneWithDelay", &MenuManager::LoadSceneWithDelay)
        .op("LoadNextScene", &MenuManager::LoadNextScene)
        .op("AppQuit", &MenuManager::AppQuit)
        .op("ShowMenu", &MenuManager_FTA::ShowMenu)
        .op("CloseMenu", &MenuManager::CloseMenu)
        .op("ShowPopUpMenu", &MenuManager_FTA::ShowPopUpMenu)
        .op("ClosePopUpMenu", &MenuManager::ClosePopUpMenu)
        .op("HidePopUp", &MenuManager::HidePopUp)
        .op("EnableObject", &MenuManager::EnableObject)
        .op("DisableObject", &MenuManager::DisableObject)
        .op("ShowMessage", &MenuManager::ShowMessage)
        .op("ShowPopUpMessage", &MenuManager_FTA::ShowPopUpMessage)
        .op("ShowPopUpMessageTitleText", &MenuManager_FTA::ShowPopUpMessageTitleText)
        .op("ShowPopUpMessageCustomMessageText", &MenuManager_FTA::ShowPopUpMessageCustomMessageText)
        .op("ShowPopUpDialog", &MenuManager_FTA::ShowPopUpDialog)
        .op("ShowPopUpDialogTitleText", &MenuManager_FTA::ShowPopUpMessageTitleText)
        .op("ShowPopUpDialogCustomMessageText", &MenuManager_FTA::ShowPopUpDialogCustomMessageText)
        .op("ShowStartInterstitial", &MenuManager_FTA::ShowStartInterstitial)
        .op("ShowExitInterstitial", &MenuManager_FTA::ShowExitInterstitial);
}

void MenuManager_FTA::Start() {
    if (ActiveSceneIs("MainScene")) ratePopUp = Ref<SceneObject>(&Find::Require("PopUps/PopUpRate"));
    // Runs before the first panel is shown, so a first panel that is also in this list still ends
    // up active. Unset entries are skipped.
    for (const Ref<SceneObject>& o : disabledObjects)
        if (o) o->SetActive(false);
    // The map scene leaves here, before the check below, so it may have no first panel.
    if (ActiveSceneIs("MapScene")) return;
    if (!currentMenu) throw SceneError("the menu manager has no first panel (currentMenu)");
    ShowMenu(&currentMenu->gameObject());
}

// Hiding comes before showing because both may concern the same panel: Start passes currentMenu
// itself, which is closed and deactivated, then activated and opened again. In the opposite order
// it would end up inactive.
void MenuManager_FTA::ShowMenu(SceneObject* menu) {
    if (Menu* previous = currentMenu.get()) {
        previous->SetIsOpen(false);
        previous->gameObject().SetActive(false);
    }
    if (!menu) throw SceneError("ShowMenu was given no menu");
    menu->SetActive(true);
    // The object must carry a Menu of its own. The reference kept here is what the next ShowMenu
    // closes.
    currentMenu = Ref<Menu>(&menu->Require<Menu>());
    currentMenu->SetIsOpen(true);
}

// A popup opened earlier is not closed here; currentPopUpMenu just moves on to the newest one.
void MenuManager_FTA::ShowPopUpMenu(SceneObject* menu) {
    if (!menu) throw SceneError("ShowPopUpMenu was given no popup");
    Log::Info("MENU: " + menu->name());
    menu->SetActive(true);
    currentPopUpMenu = Ref<Menu>(&menu->Require<Menu>());
    currentPopUpMenu->SetIsOpen(true);
}

void MenuManager_FTA::ShowPopUpMessage(std::string messageTitleText, std::string messageText) {
    // The title goes in first because the body call opens the popup, which then appears with both
    // texts in place.
    ShowPopUpMessageTitleText(std::move(messageTitleText));
    ShowPopUpMessageCustomMessageText(std::move(messageText));
}

// Called on its own, this opens the popup with whatever title was written last.
void MenuManager_FTA::ShowPopUpMessageCustomMessageText(std::string messageText) {
    BelowCanvas(kMessageBody).Require<Text>().text = std::move(messageText);
    ShowPopUpMenu(&BelowCanvas(kMessagePopUp));
}

// The dialog of this scene is the message popup.
void MenuManager_FTA::ShowPopUpDialog(std::string dialogTitleText, std::string dialogMessageText) {
    ShowPopUpMessage(std::move(dialogTitleText), std::move(dialogMessageText));
}

void MenuManager_FTA::ShowPopUpMessageTitleText(std::string messageTitleText) {
    BelowCanvas(kMessageHeader).Require<Text>().text = std::move(messageTitleText);
}

void MenuManager_FTA::ShowPopUpDialogCustomMessageText(std::string dialogMessageText) {
    ShowPopUpMessageCustomMessageText(std::move(dialogMessageText));
}

void MenuManager_FTA::DumpState(nlohmann::json& out) const {
    out["currentMenu"] = NameOf(currentMenu.get());
    out["currentPopUpMenu"] = NameOf(currentPopUpMenu.get());
}

}  // namespace md
