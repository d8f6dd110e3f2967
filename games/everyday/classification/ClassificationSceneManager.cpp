// SPDX-License-Identifier: MIT
#include "games/everyday/classification/ClassificationSceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "games/fruitslice/StopwatchScript.h"
#include "menu/MenuManager.h"
#include "shell/GlobalVariables.h"
#include "engine/core/Language.h"

namespace md {

namespace {

// Saved in Prefs with the value 1 once the tutorial has been opened; changing the key would show
// the tutorial again to players who have already seen it.
constexpr const char* kTutorialKey = "ClassificationTut";
constexpr const char* kWinText = N_("Congratulations!\nYou got every item back to it's place");
constexpr float kWinScreenDelay = 0.5f;
// Done within these many seconds earns three, else two stars; slower keeps the scene's stars.
constexpr int kThreeStarSeconds = 30;
constexpr int kTwoStarSeconds = 60;

// Only the upper bound is checked, because the indices come from DrawOneOfThree and are not
// negative. An empty Ref in the list is refused just like a missing entry.
SceneObject& Pick(const std::vector<Ref<SceneObject>>& sets, int index, const char* what) {
    if (index >= static_cast<int>(sets.size()) || !sets[index])
        throw SceneError(std::string("the classification game has no ") + what + " " + std::to_string(index));
    return *sets[index];
}

}  // namespace

void ClassificationSceneManager::Describe(TypeInfo<ClassificationSceneManager>& t) {
    t.field("targetSets", &ClassificationSceneManager::targetSets)
        .field("itemSets", &ClassificationSceneManager::itemSets)
        .field("tutorial", &ClassificationSceneManager::tutorial)
        .field("setRand", &ClassificationSceneManager::setRand)
        .field("tutorialWatched", &ClassificationSceneManager::tutorialWatched)
        .field("newModeGenerated", &ClassificationSceneManager::newModeGenerated);
}

// The cast drops the fraction, so 1.7 gives 1 and 2.99 gives 2. The upper bound stays below 3 so
// that an index of 3 cannot come out.
int ClassificationSceneManager::DrawOneOfThree() { return static_cast<int>(Random::Range(0.0f, 2.99f)); }

void ClassificationSceneManager::Start() {
    tutorialWatched = false;
    newModeGenerated = false;
    if (Prefs::HasKey(kTutorialKey) && Prefs::GetInt(kTutorialKey) == 1) tutorialWatched = true;
    gameOverCounter = 0;

    // Draws until the mode differs from the last one: after a game in mode 1, the draws 1, 1, 2
    // settle on 2. The item set below has no such check and may repeat.
    while (!newModeGenerated) {
        modeRand = DrawOneOfThree();
        if (modeRand != GlobalVariables::lastClassModeRand) {
            GlobalVariables::lastClassModeRand = modeRand;
            newModeGenerated = true;
        }
    }
    setRand = DrawOneOfThree();

    // Both sets are looked up before either is shown, so a missing one throws while the scene is
    // still unchanged.
    SceneObject& targets = Pick(targetSets, modeRand, "target set");
    SceneObject& items = Pick(itemSets, setRand, "item set");
    targets.SetActive(true);
    items.SetActive(true);
    // Each direct child of the chosen set counts as one item, so a helper object placed there
    // would have to be "placed" too.
    gameOverCounter = items.transform().childCount();

    if (!tutorialWatched) {
        MenuManager::OfCanvas().ShowPopUpMenu(tutorial.get());
        tutorialWatched = true;
        // Saved as soon as the popup is opened, not when it is closed, so leaving halfway still
        // counts as a visit.
        Prefs::SetInt(kTutorialKey, 1);
        Prefs::Save();
    }
}

void ClassificationSceneManager::IsGameOver() {
    // With five items the first four calls return early and the fifth wins. A call after that
    // takes the counter to -1, so the win steps do not run twice.
    gameOverCounter -= 1;
    if (gameOverCounter != 0) return;

    Log::Info("Igra je zavrsena!!!");
    GlobalVariables::miniGameIsOver = true;
    MenuManager& menu = MenuManager::OfCanvas();
    StopwatchScript::StopAndSetStars(menu, kThreeStarSeconds, kTwoStarSeconds);
    menu.DisplayWinScreen(kWinText, kWinScreenDelay);
}

void ClassificationSceneManager::DumpState(nlohmann::json& out) const {
    out["modeRand"] = modeRand;
    out["gameOverCounter"] = gameOverCounter;
    out["setRand"] = setRand;
    out["tutorialWatched"] = tutorialWatched;
    out["newModeGenerated"] = newModeGenerated;
}

}  // namespace md
