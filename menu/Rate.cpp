// SPDX-License-Identifier: MIT
#include "menu/Rate.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/platform/OpenUrl.h"
#include "menu/MenuManager.h"

namespace md {

// Decides at the start of the main scene whether to ask for a rating, and carries out the player's
// answer. The start count and the "alreadyRated" flag live in Prefs, so both outlast a run. Rating
// and declining store the same flag, after which the decision returns early; both then close the
// popup through the menu manager.
void Rate::Describe(TypeInfo<Rate>& t) {
    t.field("rateURL", &Rate::rateURL)
        .field("rateUrlAndroid", &Rate::rateUrlAndroid)
        .field("rateUrlIOS", &Rate::rateUrlIOS)
        .field("rateUrlWinPhone", &Rate::rateUrlWinPhone)
        .field("rateUrlWinStore", &Rate::rateUrlWinStore)
        .field("rateUrlMAC", &Rate::rateUrlMAC)
        .op("RateClicked", &Rate::RateClicked)
        .op("NoThanks", &Rate::NoThanks)
        .op("ShowRateMenu", &Rate::ShowRateMenu)
        .op("HideRateMenu", &Rate::HideRateMenu);
}

void Rate::DecideAtMainSceneStart(MenuManager& menu) {
    if (Prefs::HasKey("alreadyRated")) {
        alreadyRated = Prefs::GetInt("alreadyRated");
        Log::Info("Entered AllreadyRated");
    } else {
        alreadyRated = 0;
        Log::Info("AllreadyRated set to 0");
    }
    if (alreadyRated != 0) return;
    appStartedNumber = Prefs::GetInt("appStartedNumber");
    Log::Info("appStartedNumber " + std::to_string(appStartedNumber));
    Log::Info("Entered AllreadyRated == 0");
    // A stored count of 3 passes and goes back to 0, so the next prompt needs three more counted
    // starts; a count of 2 does not pass.
    if (appStartedNumber > 2) {
        appStartedNumber = 0;
        Prefs::SetInt("appStartedNumber", 0);
        Prefs::Save();
        menu.ShowRatePopUpWhenClear();
    }
}

void Rate::Start() { rateURL = rateUrlAndroid; }

void Rate::RememberRated() {
    alreadyRated = 1;
    Prefs::SetInt("alreadyRated", 1);
    Prefs::Save();
}

void Rate::RateClicked(int) {
    // A second tap during the routine's waits must not open the page again.
    if (rateClicked) return;
    // Stored before the page opens, so leaving the app for the store and never returning still
    // counts as rated.
    RememberRated();
    rateClicked = true;
    StartRoutine(RateRoutine());
}

Routine Rate::RateRoutine() {
    OpenAddress(rateURL);
    co_await WaitForSeconds(0.5);
    HideRateMenu(&Find::Require("PopUpRate"));
    co_await WaitForSeconds(0.5);
    co_await NextFrame{};
    RememberRated();
}

void Rate::NoThanks() {
    RememberRated();
    HideRateMenu(&Find::Require("PopUpRate"));
}

void Rate::ShowRateMenu() { gameObject().Require<Animator>().Play("Open"); }

void Rate::HideRateMenu(SceneObject* menu) { MenuManager::OfCanvas().ClosePopUpMenu(menu); }

}  // namespace md
