// SPDX-License-Identifier: MIT
#pragma once
// The classification game: at the start it draws the mode (never the one of the game before) and
// the set of items, shows that mode's target areas and that set, opens the tutorial on the first
// visit, and counts the items still to be placed; the last one stops the play clock, sets the
// stars from the time taken and shows the win screen.

#include <vector>

#include "engine/core/Registry.h"

namespace md {

class ClassificationSceneManager : public Component {
public:
    static constexpr int kModeCount = 3;

    std::vector<Ref<SceneObject>> targetSets;  // one set of target areas per mode, inactive at start
    std::vector<Ref<SceneObject>> itemSets;    // the item sets, inactive at start; each child is an item
    static inline int modeRand = 0;            // the mode of this game
    static inline int gameOverCounter = 0;     // items still to be placed
    Ref<SceneObject> tutorial;                 // the tutorial popup
    int setRand = 0;                           // the item set of this game
    bool tutorialWatched = false;
    bool newModeGenerated = false;             // loop flag of the mode draw

    static void Describe(TypeInfo<ClassificationSceneManager>& t);
    void Start() override;
    // "modeRand", "gameOverCounter", "setRand", "tutorialWatched", "newModeGenerated".
    void DumpState(nlohmann::json& out) const override;

    // One more item is placed; after the last one the game is won.
    static void IsGameOver();

private:
    // 0, 1 or 2, the last a little less often.
    static int DrawOneOfThree();
};

}  // namespace md
