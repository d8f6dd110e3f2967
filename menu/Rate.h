// SPDX-License-Identifier: MIT
#pragma once
// The rate prompt of the main scene: shown every third app start until the player rates the app
// or declines. Its star buttons open the store's rating page; "No thanks" ends the prompts.

#include <string>

#include "engine/core/Registry.h"

namespace md {

class MenuManager;

class Rate : public Component {
public:
    // The start count as the decision read it, and a copy of "alreadyRated" (non-zero: never ask).
    static inline int appStartedNumber = 0;
    static inline int alreadyRated = 0;

    std::string rateURL;
    // Set in the scene; the store page of this app. The other platforms' addresses are kept but not used.
    std::string rateUrlAndroid, rateUrlIOS, rateUrlWinPhone, rateUrlWinStore, rateUrlMAC;
    bool rateClicked = false;

    static void Describe(TypeInfo<Rate>& t);
    // At the start of the main scene, after the music and the unpause: shows the menu manager's
    // rate popup on the third start since it was last shown, once the daily reward has gone.
    static void DecideAtMainSceneStart(MenuManager& menu);

    void Start() override;
    void RateClicked(int number);
    void NoThanks();
    void ShowRateMenu();
    void HideRateMenu(SceneObject* menu);

private:
    Routine RateRoutine();
    static void RememberRated();
};

}  // namespace md
