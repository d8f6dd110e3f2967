// SPDX-License-Identifier: MIT
#include "menu/AnimationEvents.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "menu/MenuManager.h"
#include "menu/PopUpPicture.h"
#include "shell/SoundManager.h"
#include "engine/core/Language.h"

namespace md {

// Receives calls by name from animation clips and passes them on to the menu manager, the sound
// manager, the canvas animator or the game clock. Handlers that show something reach the menu
// manager through Canvas(), while the sound handlers go straight to the shared SoundManager. Star
// sounds depend on two static counters: MenuManager::UpdateStars sets the number earned, and
// PlayStarSoundFromAnim counts events against it.
void AnimationEvents::Describe(TypeInfo<AnimationEvents>& t) {
    t.op("DisplayMessage", &AnimationEvents::DisplayMessage)
        .op("SelfDestroy", &AnimationEvents::SelfDestroy)
        .op("ActivateWinScreen", &AnimationEvents::ActivateWinScreen)
        .op("ActivateBiteMode", &AnimationEvents::ActivateBiteMode)
        .op("PauseFromAnimation", &AnimationEvents::PauseFromAnimation)
        .op("UnpauseFromAnimation", &AnimationEvents::UnpauseFromAnimation)
        .op("HideNativeAdsFromAnim", &AnimationEvents::HideNativeAdsFromAnim)
        .op("LoadShoppingAdsFromAnim", &AnimationEvents::LoadShoppingAdsFromAnim)
        .op("PlaySparkleSoundFromAnim", &AnimationEvents::PlaySparkleSoundFromAnim)
        .op("PlayCashRegSoundFromAnim", &AnimationEvents::PlayCashRegSoundFromAnim)
        .op("PlayCoinSoundFromAnim", &AnimationEvents::PlayCoinSoundFromAnim)
        .op("PlayStarSoundFromAnim", &AnimationEvents::PlayStarSoundFromAnim)
        .op("PlayWinSoundFromAnim", &AnimationEvents::PlayWinSoundFromAnim)
        .op("PlayMixerFromAnim", &AnimationEvents::PlayMixerFromAnim)
        .op("StopMixerFromAnim", &AnimationEvents::StopMixerFromAnim);
}

AnimationEvents::AnimationEvents() {
    starsPlayed = 0;
    starsToPlay = 0;
}

void AnimationEvents::Start() { canvas = Ref<MenuManager>(&MenuManager::OfCanvas()); }

// Looks the manager up again whenever the reference is empty, so handlers need not care whether
// Start has run.
MenuManager& AnimationEvents::Canvas() {
    if (!canvas) canvas = Ref<MenuManager>(&MenuManager::OfCanvas());
    return *canvas;
}

void AnimationEvents::DisplayMessage() {
    MenuManager& menu = Canvas();
    // The picture is set before the popup opens, so it appears with the right one.
    PopUpPicture::SetMascot(menu.gameObject().transform().Require("PopUps/PopUpMessage").gameObject(), "party_face");
    menu.ShowPopUpMessage(N_("Game Over"), N_("You got it right, go back to main menu"));
}

void AnimationEvents::SelfDestroy() { Destroy(gameObject()); }

// The delay of 0.8 seconds runs in the menu manager's own routine, so this handler returns at
// once.
void AnimationEvents::ActivateWinScreen() { Canvas().DisplayWinScreen(N_("Congratulations!\nYou got all the items"), 0.8f); }

void AnimationEvents::ActivateBiteMode() { Find::Require("Canvas").Require<Animator>().SetTrigger("ActivateBiteMode"); }

// Changes only the time scale and the shared pause flag. Unlike MenuManager::PauseGame it opens no
// popup and leaves the mini-game's play clock and the fruit slicing alone.
void AnimationEvents::PauseFromAnimation() {
    Time::SetTimeScale(0);
    MenuManager::gamePaused = true;
}

void AnimationEvents::UnpauseFromAnimation() {
    Time::SetTimeScale(1);
    MenuManager::gamePaused = false;
}

// These two do nothing, but their names stay registered in Describe for callers that use them.
void AnimationEvents::HideNativeAdsFromAnim() {}
void AnimationEvents::LoadShoppingAdsFromAnim() {}

void AnimationEvents::PlaySparkleSoundFromAnim() { SoundManager::Instance().Play_ItemDone(); }
void AnimationEvents::PlayCashRegSoundFromAnim() { SoundManager::Instance().Play_CashRegister(); }
void AnimationEvents::PlayCoinSoundFromAnim() { SoundManager::Instance().Play_Coin(); }
void AnimationEvents::PlayWinSoundFromAnim() { SoundManager::Instance().Play_WinSound(); }

// Compares before counting: with one star earned, the first event chimes (0 < 1) and the second is
// silent (1 < 1 fails). With two or three earned, both chime.
void AnimationEvents::PlayStarSoundFromAnim() {
    Log::Info("Stars to play: " + std::to_string(starsToPlay));
    Log::Info("Stars Played: " + std::to_string(starsPlayed));
    if (starsPlayed < starsToPlay) SoundManager::Instance().Play_ItemDone();
    starsPlayed += 1;
    // Two star events end a round of counting.
    if (starsPlayed == 2) {
        // Clearing both numbers keeps later star events silent until UpdateStars sets a new count.
        starsPlayed = 0;
        starsToPlay = 0;
    }
}

void AnimationEvents::PlayMixerFromAnim() {
    SoundManager::Instance().Play_Mixer();
    Log::Info("PlayMixerFromAnim called");
}

void AnimationEvents::StopMixerFromAnim() {
    SoundManager::Instance().Stop_Mixer();
    Log::Info("StopMixerFromAnim called");
}

}  // namespace md
