// SPDX-License-Identifier: MIT
#include "games/feedanimal/Register.h"

#include "games/feedanimal/ButtonsScript.h"
#include "games/feedanimal/CanvasInPenguins.h"
#include "games/feedanimal/FeedAnimalArt.h"
#include "games/feedanimal/FeedThePenguinScript.h"
#include "games/feedanimal/MenuManager_FTA.h"
#include "games/feedanimal/Menu_FTA.h"
#include "games/feedanimal/SwitchedSound.h"
#include "games/feedanimal/Timer.h"

namespace md {

// Adds the feeding game's component classes to the shared registry, each under a name given as
// text, so renaming a class does not by itself change its registered name. The last call hands on
// to RegisterFeedAnimalArt, so callers need just this one function.
void RegisterFeedAnimalComponents() {
    auto& r = Registry::Get();
    r.Register<FeedThePenguinScript>("FeedThePenguinScript");
    r.Register<Timer>("Timer");
    r.Register<ButtonsScript>("ButtonsScript");
    r.Register<CanvasInPenguins>("CanvasInPenguins");
    r.Register<MenuManager_FTA>("MenuManager_FTA");
    r.Register<Menu_FTA>("Menu_FTA");
    r.Register<SwitchedSound>("SwitchedSound");
    RegisterFeedAnimalArt();
}

}  // namespace md
