// SPDX-License-Identifier: MIT
#include "menu/Register.h"

#include "engine/platform/OpenUrl.h"
#include "menu/AnimationEvents.h"
#include "menu/Menu.h"
#include "menu/MenuManager.h"
#include "menu/PlayTimeKeeper.h"
#include "menu/PlayTimeOver.h"
#include "menu/Rate.h"
#include "menu/SpokenWords.h"
#include "engine/core/Language.h"

namespace md {

// Ties the menu component types to the names they are registered under, and sets what the player
// is told when a web page cannot be opened.
void RegisterMenuComponents() {
    auto& r = Registry::Get();
    r.Register<Menu>("Menu");
    r.Register<MenuManager>("MenuManager");
    r.Register<AnimationEvents>("AnimationEvents");
    r.Register<Rate>("Rate");
    r.Register<SpeakWhenShown>("SpeakWhenShown");
    r.Register<PlayTimeKeeper>("PlayTimeKeeper");
    r.Register<PlayTimeOver>("PlayTimeOver");
    // A passed gate with no browser behind it says so rather than doing nothing.
    SetNoBrowserNotice([](const std::string&) {
        // The canvas is looked up when the notice is needed, not at registration, so whichever
        // scene is showing then gets the message.
        MenuManager::OfCanvas().ShowPopUpMessage(
            N_("No web browser"), N_("The page could not be opened: no web browser can be started on this computer."));
    });
}

}  // namespace md
