// SPDX-License-Identifier: MIT
#include "games/everyday/foodmaker/MagicPotionManager.h"

#include <algorithm>
#include <numeric>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteCodec.h"
#include "engine/ui/Image.h"
#include "games/everyday/drag/DropFeedback.h"
#include "games/everyday/foodmaker/PotionScript.h"
#include "menu/MenuManager.h"
#include "shell/GlobalVariables.h"
#include "shell/SoundManager.h"

namespace md {

namespace {

constexpr float kStartDelay = 0.1f;
// A spoilt mix: the pour settles, the puff hides the slots, then they swap.
constexpr float kBeforePuff = 0.7f;
constexpr float kPuffTime = 1.2f;
constexpr float kSwapTime = 0.34f;
constexpr float kBeforeFinished = 3.5f;
// The liquid fades after a short pause, in steps, for a little over a second.
constexpr float kFadeDelay = 0.2f;
constexpr float kFadeStep = 0.02f;
constexpr float kFadeLength = 1.4f;
constexpr float kFadeRate = 2;

// Relies on the marks being the first two children, both for the mission slots and for
// missionResult; putting another child before them would show or hide the wrong object.
void ShowMarks(SceneObject& o, bool shown) {
    o.transform().GetChild(0).gameObject().SetActive(shown);
    o.transform().GetChild(1).gameObject().SetActive(shown);
}

}  // namespace

void MagicPotionManager::Describe(TypeInfo<MagicPotionManager>& t) {
    t.field("missionItems", &MagicPotionManager::missionItems)
        .field("missionResult", &MagicPotionManager::missionResult)
        .field("potionPouringPosition", &MagicPotionManager::potionPouringPosition)
        .field("mixer", &MagicPotionManager::mixer)
        .field("coockieReference0", &MagicPotionManager::coockieReference0)
        .field("coockieReference1", &MagicPotionManager::coockieReference1)
        .field("coockies", &MagicPotionManager::coockies)
        .field("tutorial", &MagicPotionManager::tutorial)
        .field("allPotions", &MagicPotionManager::allPotions)
        .field("potionsDraggingSpeed", &MagicPotionManager::potionsDraggingSpeed)
        .field("potionsReturningSpeed", &MagicPotionManager::potionsReturningSpeed)
        .field("liquidImage", &MagicPotionManager::liquidImage)
        .field("potionColors", &MagicPotionManager::potionColors)
        .field("puffParticleHolder", &MagicPotionManager::puffParticleHolder)
        .op("StartGame", &MagicPotionManager::StartGame)
        .op("PickRecipe", &MagicPotionManager::PickRecipe)
        .op("CheckIfPotionIsMission", &MagicPotionManager::CheckIfPotionIsMission)
        .op("CheckIfGameIsFinished", &MagicPotionManager::CheckIfGameIsFinished)
        .op("RestartMissionPotions", &MagicPotionManager::RestartMissionPotions)
        .op("GameCompleted", &MagicPotionManager::GameCompleted)
        .op("CoockiePosition", &MagicPotionManager::CoockiePosition);
}

// On from Start until CheckIfGameIsFinished finds the last slot filled.
void MagicPotionManager::MixerBottomCollider(bool on) {
    Find::Require(kMixerBottomPath).Require<BoxCollider2D>().SetEnabled(on);
}

// The slots are reached through here so that a scene wired wrongly fails with a clear error. i
// itself is not checked and has to be below kSlotCount.
PotionScript& MagicPotionManager::Slot(int i) const {
    if (static_cast<int>(missionItems.size()) != kSlotCount || !missionItems[i])
        throw SceneError("the potion game needs its three mission slots");
    return missionItems[i]->Require<PotionScript>();
}

void MagicPotionManager::Start() {
    MixerBottomCollider(true);
    tutorialWatched = false;
    recipeItems = {};
    // A stored key is not enough: a value other than 1 still opens the tutorial.
    // GameCompletedRoutine writes the 1.
    if (Prefs::HasKey(kTutorialKey) && Prefs::GetInt(kTutorialKey) == 1) tutorialWatched = true;
    else MenuManager::OfCanvas().ShowPopUpMenu(tutorial.get());
    indices.resize(kPotionCount);
    std::iota(indices.begin(), indices.end(), 0);
    usedIndices.clear();
    magicPotionManager = Ref<MagicPotionManager>(this);
    // Taken before any pour has tinted the liquid, because MissionRoutine fades back to this
    // colour after a spoilt mix.
    if (liquidImage) liquidStart_ = liquidImage->color;
    StartRoutine(StartGameRoutine());
}

// Once the first mission has been set up, calling this again takes the puff and swap path of
// MissionRoutine and brings a new recipe.
void MagicPotionManager::StartGame() { StartRoutine(StartGameRoutine()); }

Routine MagicPotionManager::StartGameRoutine() {
    co_await WaitForSeconds(kStartDelay);
    RestartMissionPotions();
}

// Draws until the number differs from the last one: after recipe 2, another 2 is thrown away and a
// 4 is kept. With a single choice that could loop for ever, hence the check for two. The last
// number lives in GlobalVariables, so a new manager avoids it too.
void MagicPotionManager::PickRecipe() {
    const int count = static_cast<int>(std::min<size_t>(coockies.size(), kRecipeCount));
    if (count < 2) throw SceneError("the potion game needs at least two cookies to vary its recipes");
    newRecipeGenerated = false;
    while (!newRecipeGenerated) {
        recipeNumber = Random::Range(0, count);
        if (recipeNumber != GlobalVariables::lastRecipeGenerated) {
            GlobalVariables::lastRecipeGenerated = recipeNumber;
            newRecipeGenerated = true;
        }
    }
    Log::Info("Recipe number: " + std::to_string(recipeNumber));
    recipeItems = kRecipes[recipeNumber];
}

void MagicPotionManager::RestartMissionPotions() { StartRoutine(MissionRoutine()); }

// The first call fills the slots at once. Later ones wait 0.7 + 1.2 + 0.34 = 2.24 s first, and in
// that time recipeItems already holds the new recipe while the slots keep the old potionIndex and
// potionUsed, even with their ticks hidden. Compare a potion with the slots, then, not with
// recipeItems.
Routine MagicPotionManager::MissionRoutine() {
    PickRecipe();
    if (!firstTimeStarted) {
        firstTimeStarted = true;
        SetUpSlots();
        pouringSequenceStarted = false;
        co_return;
    }
    co_await WaitForSeconds(kBeforePuff);
    puffParticleHolder->Require<ParticleSystem>().Play();
    // The spoilt recipe loses its ticks under the puff, long before the new one grows in.
    for (int i = 0; i < kSlotCount; ++i) ShowMarks(Slot(i).gameObject(), false);
    co_await WaitForSeconds(kPuffTime);
    // The swap animation belongs to the parent that holds the slots, reached here by way of slot
    // 0.
    Slot(0).transform().parent()->gameObject().Require<Animator>().Play("SwapMissionPotions", 0, 0);
    co_await WaitForSeconds(kSwapTime);
    SetUpSlots();
    // The spoilt mix is poured away: the mixer starts the new recipe as it started the game.
    ChangeLiquidColor(liquidStart_);
    // Cleared last, so that the flag does not drop before the slots ask for the new potions.
    pouringSequenceStarted = false;
}

// Each slot shows and asks for its potion of the recipe, and the result shows its cookie.
void MagicPotionManager::SetUpSlots() {
    // indices holds 0 to kPotionCount - 1, so this check keeps allPotions[p] below within its
    // range.
    if (allPotions.size() < kPotionCount) throw SceneError("the potion game needs a picture of each of its eight potions");
    usedIndices.clear();
    for (int i = 0; i < kSlotCount; ++i) {
        PotionScript& slot = Slot(i);
        // The first three entries of a recipe are potions and the fourth is the cookie: {4, 1, 6,
        // 2} would fill the slots with potions 4, 1 and 6 and show cookie 2 as the result.
        const int p = indices[recipeItems[i]];
        slot.gameObject().Require<Image>().sprite = allPotions[p];
        slot.potionIndex = p;
        slot.potionUsed = false;
        ShowMarks(slot.gameObject(), false);  // a new slot never carries a tick
        slot.gameObject().Require<Animator>().Play("MissionPotionIdle", 0, 0);
        usedIndices.push_back(p);
    }
    missionResult->Require<Image>().sprite = coockies[recipeItems[3]];
}

// Changes nothing, so it can be asked before a pour. A potion whose slots are already ticked is no
// longer wanted.
bool MagicPotionManager::Wants(int p) const {
    for (int i = 0; i < kSlotCount; ++i)
        if (Slot(i).potionIndex == p && !Slot(i).potionUsed) return true;
    return false;
}

// Tints the liquid whether or not the potion fits; an index outside potionColors leaves the tint
// alone. One pour ticks all open slots that ask for p: with slots 3, 3, 5 and the 5 done, pouring
// 3 ticks the first slot, where the finish check still fails, then the second, where it succeeds,
// so the game completes once.
void MagicPotionManager::CheckIfPotionIsMission(int p) {
    if (p >= 0 && p < static_cast<int>(potionColors.size())) ChangeLiquidColor(potionColors[static_cast<size_t>(p)]);
    bool matched = false;
    for (int i = 0; i < kSlotCount; ++i) {
        PotionScript& slot = Slot(i);
        if (slot.potionIndex != p || slot.potionUsed) continue;
        // Set before CheckIfGameIsFinished runs, or the last slot would still count as open.
        slot.potionUsed = true;
        ShowMarks(slot.gameObject(), true);
        DropBurst::At(slot.gameObject());
        SoundManager::Instance().Play_ItemDrop();
        CheckIfGameIsFinished();
        matched = true;
    }
    // A spoilt mix keeps the bottles waiting until the new mission is in place.
    if (!matched) RestartMissionPotions();
    else pouringSequenceStarted = false;
}

void MagicPotionManager::CheckIfGameIsFinished() {
    for (int i = 0; i < kSlotCount; ++i)
        if (!Slot(i).potionUsed) return;
    MixerBottomCollider(false);
    GameCompleted();
}

void MagicPotionManager::GameCompleted() { StartRoutine(GameCompletedRoutine()); }

Routine MagicPotionManager::GameCompletedRoutine() {
    Log::Info("Game finished!");
    tutorialWatched = true;
    // Saved before the wait below, so leaving during the closing animation does not bring the
    // tutorial back.
    Prefs::SetInt(kTutorialKey, 1);
    Prefs::Save();
    // Both cookie pictures are set before the mixer's animation starts, so that neither shows an
    // old sprite while it plays.
    const SpriteRef& cookie = coockies[recipeItems[3]];
    coockieReference0->Require<Image>().sprite = cookie;
    coockieReference1->Require<Image>().sprite = cookie;
    mixer->Require<Animator>().Play("MixerTopRotateDown");
    ShowMarks(*missionResult, true);
    co_await WaitForSeconds(kBeforeFinished);
    mixer->Require<Animator>().SetTrigger("Finished");
}

// The running fade is stopped first; otherwise two routines would pull the liquid towards
// different colours in turn.
void MagicPotionManager::ChangeLiquidColor(Color color) {
    StopRoutine(liquidFade_);
    liquidFade_ = StartRoutine(LiquidFade(color));
}

// Each step moves the current colour by 2 * deltaTime of what is left, about 3% at 60 frames a
// second, so it starts fast, slows down and ends close to the target. It starts from whatever tint
// is showing, so a fade cut short runs on without a jump.
Routine MagicPotionManager::LiquidFade(Color color) {
    co_await WaitForSeconds(kFadeDelay);
    float timer = 0;
    do {
        Image& liquid = *liquidImage;
        liquid.color = Color::Lerp(liquid.color, color, kFadeRate * Time::deltaTime());
        co_await WaitForSeconds(kFadeStep);
        // Counts steps, not measured time: 1.4 / 0.02 gives about 70 steps, and frames longer than
        // a step stretch the fade.
        timer += kFadeStep;
    } while (timer < kFadeLength);
}

// Copies the position once, at the moment of the call; the second cookie does not follow the first
// afterwards.
void MagicPotionManager::CoockiePosition() {
    coockieReference1->transform().SetPosition(coockieReference0->transform().position());
}

void MagicPotionManager::DumpState(nlohmann::json& out) const {
    out["indices"] = indices;
    out["usedIndices"] = usedIndices;
    out["recipeItems"] = recipeItems;
    out["recipeNumber"] = recipeNumber;
    out["firstTimeStarted"] = firstTimeStarted;
    out["pouringSequenceStarted"] = pouringSequenceStarted;
    out["tutorialWatched"] = tutorialWatched;
    out["newRecipeGenerated"] = newRecipeGenerated;
}

}  // namespace md
