// SPDX-License-Identifier: MIT
#include "app/App.h"

#include <memory>
#include <string>
#include <vector>

#include "art/Art.h"
#include "games/everyday/Register.h"
#include "games/feedanimal/Register.h"
#include "games/fruitslice/Register.h"
#include "games/fruitslice/slicer/Register.h"
#include "mainscene/Register.h"
#include "menu/Register.h"
#include "minigame/Register.h"
#include "shell/ParentsSettings.h"
#include "shell/PlaceholderAds.h"
#include "shell/Register.h"
#include "util/Register.h"

namespace md {

// Connects the game to the engine's app. RunMarketDay turns the command line into a list of
// strings and hands it to RunApp together with the setup from MarketDaySetup. That setup carries
// this function as a callback, so building it registers nothing yet. The static flag makes every
// call after the first return at once.
void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    // Set before the calls below, so that a nested call would return too.
    done = true;
    RegisterGameArt();
    RegisterShellComponents();
    RegisterMenuComponents();
    RegisterMiniGameComponents();
    RegisterSlicerComponents();
    RegisterFruitSliceComponents();
    RegisterMainSceneComponents();
    RegisterEverydayComponents();
    RegisterFeedAnimalComponents();
    RegisterUtilComponents();
}

AppSetup MarketDaySetup() {
    AppSetup setup;
    setup.registerGame = RegisterGameComponents;
    setup.persistentTemplate = "PersistentObjects";
    setup.windowAds = [] { return std::make_unique<PlaceholderAds>(); };
    setup.languageKey = ParentsSettings::kLanguageKey;
    return setup;
}

int RunMarketDay(int argc, char** argv) {
    // Leaves out argv[0]: argc 3 gives two strings.
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunApp(args, MarketDaySetup());
}

}  // namespace md
