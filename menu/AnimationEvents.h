// SPDX-License-Identifier: MIT
#pragma once
// Handlers that animation clips call at set times: sounds, messages, the win screen, pause from
// an animation, and the counting of star sounds (only the earned stars chime).

#include "engine/core/Registry.h"

namespace md {

class MenuManager;

class AnimationEvents : public Component {
public:
    // Star sound events handled since the last reset, and the stars earned (set by UpdateStars).
    static inline int starsPlayed = 0;
    static inline int starsToPlay = 0;

    // Every new handler component starts the star counting afresh. This happens when the scene
    // is built, so a win screen that is switched on later keeps the stars set before.
    AnimationEvents();
    static void Describe(TypeInfo<AnimationEvents>& t);
    void Start() override;

    void DisplayMessage();
    void SelfDestroy();
    void ActivateWinScreen();
    void ActivateBiteMode();
    void PauseFromAnimation();
    void UnpauseFromAnimation();
    void HideNativeAdsFromAnim();
    void LoadShoppingAdsFromAnim();
    void PlaySparkleSoundFromAnim();
    void PlayCashRegSoundFromAnim();
    void PlayCoinSoundFromAnim();
    void PlayStarSoundFromAnim();
    void PlayWinSoundFromAnim();
    void PlayMixerFromAnim();
    void StopMixerFromAnim();

private:
    // The canvas's menu manager, found at start (or at the first handler that needs it, when an
    // animation calls in before the start step).
    MenuManager& Canvas();
    Ref<MenuManager> canvas;
};

}  // namespace md
