// SPDX-License-Identifier: MIT
#pragma once
// The mixing stage of the food maker. A recipe asks for three potions, shown in three mission
// slots beside the cookie it makes; the child drags bottles onto the mixer. A potion the recipe
// still needs is ticked off in its slot; any other spoils the mix, and after a puff of smoke the
// slots swap to a new recipe. With all three poured the mixer closes, the cookie shows and the
// mixer's "Finished" trigger hands over to the scene's animation and the eating stage.
//
// Each slot is a picture with a PotionScript (potion false), an animator with "MissionPotionIdle"
// and two marks as children 0 and 1; the slots' parent has an animator with "SwapMissionPotions".

#include <array>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace md {

class Image;
class PotionScript;

class MagicPotionManager : public Component {
public:
    static constexpr int kSlotCount = 3;
    static constexpr int kPotionCount = 8;
    static constexpr int kRecipeCount = 5;
    // Per recipe: the potions of slots 1 to 3, then the cookie it makes.
    static constexpr std::array<std::array<int, 4>, kRecipeCount> kRecipes = {{
        {1, 5, 7, 0},
        {4, 1, 6, 1},
        {2, 3, 5, 2},
        {6, 1, 2, 3},
        {4, 2, 0, 4},
    }};
    static constexpr const char* kTutorialKey = "FoodMakerTut";
    static constexpr const char* kMixerBottomPath = "Canvas/MagicPotionGame/MixerBottom";
    static constexpr const char* kMixerBottomName = "MixerBottom";

    // Set in the scene.
    std::vector<Ref<SceneObject>> missionItems;  // the three slots
    Ref<SceneObject> missionResult;              // the cookie of the recipe; children 0 and 1 show at the end
    Ref<SceneObject> potionPouringPosition;      // where a bottle pours
    Ref<SceneObject> mixer;                      // animator with "MixerTopRotateDown" and the trigger "Finished"
    Ref<SceneObject> coockieReference0;          // the finished cookie, twice
    Ref<SceneObject> coockieReference1;
    std::vector<SpriteRef> coockies;             // the cookie of each recipe
    Ref<SceneObject> tutorial;
    std::vector<SpriteRef> allPotions;           // the picture of each potion number

    // Set by code.
    std::vector<int> indices;       // recipe entry to potion number: 0 to 7 in order
    std::vector<int> usedIndices;   // the potion numbers of the current mission
    std::array<int, 4> recipeItems{};  // three potion numbers, then the recipe number

    // Set in the scene.
    float potionsDraggingSpeed = 0;   // a held bottle's drag speed
    float potionsReturningSpeed = 0;  // for PotionScript::ReturnToStartPosition

    // Set by code.
    bool firstTimeStarted = false;
    // From a bottle setting off for the pouring spot until its pour is judged (after a wrong one,
    // until the new mission is in place): no other bottle can pour meanwhile.
    bool pouringSequenceStarted = false;

    Ref<Image> liquidImage;                // the mixer's liquid, set in the scene
    std::vector<Color> potionColors;       // the colour each potion gives the liquid, set in the scene
    Ref<SceneObject> puffParticleHolder;   // the puff when a mission is replaced, set in the scene

    // The scene's manager, set at its start.
    static inline Ref<MagicPotionManager> magicPotionManager;

    bool tutorialWatched = false;
    bool newRecipeGenerated = false;
    int recipeNumber = 0;

    static void Describe(TypeInfo<MagicPotionManager>& t);
    void Start() override;
    // "recipeItems", "usedIndices", "recipeNumber", "pouringSequenceStarted", "firstTimeStarted",
    // "tutorialWatched".
    void DumpState(nlohmann::json& out) const override;

    // The "StartGame" message of a tap-to-start prompt.
    void StartGame();
    // Draws a recipe other than the last one of this run.
    void PickRecipe();
    // Whether the recipe still asks for potion `p`.
    bool Wants(int p) const;
    // Judges a pour of potion `p`; the liquid takes its colour.
    void CheckIfPotionIsMission(int p);
    void CheckIfGameIsFinished();
    void RestartMissionPotions();
    void GameCompleted();
    // Fades the liquid to the colour (a newer fade takes over from one under way).
    void ChangeLiquidColor(Color color);
    // Puts the second cookie picture where the first one is.
    void CoockiePosition();

private:
    Routine StartGameRoutine();
    Routine MissionRoutine();
    Routine GameCompletedRoutine();
    Routine LiquidFade(Color color);
    void SetUpSlots();
    PotionScript& Slot(int i) const;
    static void MixerBottomCollider(bool on);

    Color liquidStart_;        // the liquid's colour before anything was poured
    RoutineHandle liquidFade_;
};

}  // namespace md
