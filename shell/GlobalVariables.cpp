// SPDX-License-Identifier: MIT
#include "shell/GlobalVariables.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"

namespace md {

// Turns the ad-removal flag on from the saved preference when the component wakes, and keeps its
// object alive across scene loads.
void GlobalVariables::Describe(TypeInfo<GlobalVariables>& t) { t.op("DisableLog", &GlobalVariables::DisableLog); }

void GlobalVariables::Awake() {
    // A missing key or any text but "true" leaves the flag as it was.
    if (Prefs::HasKey("RemoveAds") && Prefs::GetString("RemoveAds") == "true") removeAds = true;
    SceneManager::DontDestroyOnLoad(gameObject());
}

void GlobalVariables::DisableLog() { Log::DisableForRun(); }

void GlobalVariables::ResetForTests() {
    loadingMainFromLast = false;
    removeAds = true;
    miniGameIsOver = false;
    lastClassModeRand = 70;
    lastRecipeGenerated = 70;
}

}  // namespace md
