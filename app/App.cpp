#include "app/App.h"

#include <string>
#include <vector>

#include "engine/platform/App.h"
#include "games/everyday/Register.h"
#include "games/fruitslice/Register.h"
#include "games/fruitslice/slicer/Register.h"
#include "mainscene/Register.h"
#include "menu/Register.h"
#include "minigame/Register.h"
#include "shell/Register.h"
#include "util/Register.h"

namespace md {

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterShellComponents();
    RegisterMenuComponents();
    RegisterMiniGameComponents();
    RegisterSlicerComponents();
    RegisterFruitSliceComponents();
    RegisterMainSceneComponents();
    RegisterEverydayComponents();
    RegisterUtilComponents();
}

int RunMarketDay(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    AppSetup setup;
    setup.registerGame = RegisterGameComponents;
    return RunApp(args, setup);
}

}  // namespace md
