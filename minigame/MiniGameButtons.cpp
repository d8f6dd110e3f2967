// SPDX-License-Identifier: MIT
#include "minigame/MiniGameButtons.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "menu/MenuManager.h"
#include "minigame/MiniGameManager.h"

namespace md {

namespace {
// Passes taps on the shared canvas's buttons to the mini-game manager. Home and the tutorial's
// close button fall back on the menu manager when there is none; the other three go through
// RequireManager, which throws an error naming the button.
MiniGameManager& RequireManager(std::string_view button) {
    if (MiniGameManager* m = MiniGameManager::Instance()) return *m;
    throw SceneError("the " + std::string(button) + " button needs a MiniGameManager in the scene");
}
}  // namespace

void MiniGameButtons::Describe(TypeInfo<MiniGameButtons>& t) {
    t.op("Home", &MiniGameButtons::Home)
        .op("StartAfterTutorial", &MiniGameButtons::StartAfterTutorial)
        .op("TapToStart", &MiniGameButtons::TapToStart)
        .op("DoubleCoins", &MiniGameButtons::DoubleCoins)
        .op("CloseNotAvailable", &MiniGameButtons::CloseNotAvailable);
}

void MiniGameButtons::Home() {
    if (MiniGameManager* m = MiniGameManager::Instance()) m->ExitMiniGame();
    else MenuManager::OfCanvas().LoadScene("MainScene");
}

void MiniGameButtons::StartAfterTutorial() {
    if (MiniGameManager* m = MiniGameManager::Instance()) {
        // The popup is still playing its closing animation when the game starts: the manager hides
        // it 0.9 seconds later, while the start message goes out at once. If the game was already
        // started, the second call does nothing.
        m->CloseTutorial();
        m->TapScreenToStart();
        return;
    }
    MenuManager& menu = MenuManager::OfCanvas();
    menu.ClosePopUpMenu(&menu.transform().Require("PopUps/PopUpTutorial").gameObject());
}

void MiniGameButtons::TapToStart() { RequireManager("tap-to-start").TapScreenToStart(); }

void MiniGameButtons::DoubleCoins() { RequireManager("double-coins").DoubleMoney(); }

void MiniGameButtons::CloseNotAvailable() { RequireManager("not-available").CloseNoInappPopup(); }

}  // namespace md
