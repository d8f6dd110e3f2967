// SPDX-License-Identifier: MIT
#include "shell/Register.h"

#include "engine/platform/OpenUrl.h"
#include "engine/ui/KeyboardFocus.h"
#include "shell/AdPlaceholderPanel.h"
#include "shell/GlobalVariables.h"
#include "shell/LoadingScreen.h"
#include "shell/ParentalGate.h"
#include "shell/ParentsCorner.h"
#include "shell/ParentsSettings.h"
#include "shell/PlayHistoryPage.h"
#include "shell/ScrollingSoundHandler.h"
#include "shell/SoundManager.h"
#include "shell/SoundSettings.h"
#include "shell/Star1Sound.h"
#include "shell/StartupComponents.h"

namespace md {

// Makes the shell's component types known to the registry under text names, then sets up two
// things used throughout the game: the check before web addresses and the colour of the focus
// ring.
void RegisterShellComponents() {
    auto& r = Registry::Get();
    // The text name is separate from the C++ name, so renaming a class does not change the name it
    // is registered under.
    r.Register<GlobalVariables>("GlobalVariables");
    r.Register<IntroLoading>("IntroLoading");
    r.Register<SplashScene>("SplashScene");
    r.Register<datecheck>("datecheck");
    r.Register<banner>("banner");
    r.Register<LoadingScreen>("LoadingScreen");
    r.Register<SoundManager>("SoundManager");
    r.Register<SoundSettings>("SoundSettings");
    r.Register<ScrollingSoundHandler>("ScrollingSoundHandler");
    r.Register<Star1Sound>("Star1Sound");
    r.Register<AdPlaceholderPanel>("AdPlaceholderPanel");
    r.Register<ParentsSettings>("ParentsSettings");
    r.Register<ParentsCorner>("ParentsCorner");
    r.Register<PlayHistoryPage>("PlayHistoryPage");
    // The gate in front of every web address the game opens.
    ParentalGate::Register();
    // Hands over the function itself; nothing is asked at this point.
    SetParentalCheck(ParentalGate::Ask);
    // The keyboard focus ring in the game's warm orange, seen on every background.
    KeyboardFocus::SetRingColour({1.0f, 0.45f, 0.0f, 1});
}

}  // namespace md
