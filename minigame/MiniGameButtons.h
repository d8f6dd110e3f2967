// SPDX-License-Identifier: MIT
#pragma once
// The buttons of the shared mini-game canvas. A scene may or may not have a mini-game manager, so
// the canvas's buttons go through here: with a manager they use its flow, without one the menu
// manager's.

#include "engine/core/Registry.h"

namespace md {

class MiniGameButtons : public Component {
public:
    static void Describe(TypeInfo<MiniGameButtons>& t);

    // Home: the curtain and the loading scene with a manager, else straight to "MainScene".
    void Home();
    // The tutorial's close button: closes it and starts the game; without a manager it only closes.
    void StartAfterTutorial();
    // The tap-to-start prompt.
    void TapToStart();
    // The game-over popup's watch-video offer.
    void DoubleCoins();
    // The not-available popup's close button.
    void CloseNotAvailable();
};

}  // namespace md
