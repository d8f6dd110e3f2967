// SPDX-License-Identifier: MIT
#pragma once
// The feeding game's score label and its end: at the end the score picks the "Sorry" dialog or
// the win screen with its stars, and the coins and play time are settled with the mini-game
// manager.

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace md {

class Text;

class CanvasInPenguins : public Component {
public:
    // Set by code: the label of the scene object "Score".
    Ref<Text> scoreText;

    // The scene's one canvas of this game; a scene without one is a fault of the scene.
    static CanvasInPenguins& Instance();

    static void Describe(TypeInfo<CanvasInPenguins>& t);
    void Awake() override;
    void Start() override;
    // "score": the label's text.
    void DumpState(nlohmann::json& out) const override;

    void SetScore(int value);
    void SetCoins(int value);
    // The end of the game; the timer reports it once.
    void GameOver();
    // For scene buttons; the argument is not used.
    void PauseGame(int popUpMenuIndex);
    void ResumeGame(int popUpMenuIndex);
    // Plays the scene again from its start.
    void LoadLevel();

private:
    static inline Singleton<CanvasInPenguins> instance;
};

}  // namespace md
