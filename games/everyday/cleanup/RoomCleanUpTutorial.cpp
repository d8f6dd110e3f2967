// SPDX-License-Identifier: MIT
#include "games/everyday/cleanup/RoomCleanUpTutorial.h"

#include <nlohmann/json.hpp>

#include "engine/core/Prefs.h"
#include "menu/MenuManager.h"

namespace md {

namespace {
// Decides at Start, from one stored integer, whether the tutorial popup opens: a stored 1 skips
// it, while a missing key or another value opens it and then stores 1.
constexpr const char* kTutorialKey = "CleanUpTut";
}  // namespace

void TutorialScript::Describe(TypeInfo<TutorialScript>& t) { t.field("tutorial", &TutorialScript::tutorial); }

void TutorialScript::Start() {
    tutorialWatched = false;
    if (Prefs::HasKey(kTutorialKey) && Prefs::GetInt(kTutorialKey) == 1) {
        tutorialWatched = true;
        return;
    }
    MenuManager::OfCanvas().ShowPopUpMenu(tutorial.get());
    tutorialWatched = true;
    // Stored after the popup call, so an exception there leaves the tutorial due again.
    Prefs::SetInt(kTutorialKey, 1);
}

void TutorialScript::DumpState(nlohmann::json& out) const { out["tutorialWatched"] = tutorialWatched; }

}  // namespace md
