// SPDX-License-Identifier: MIT
#pragma once
// The feeding scene's buttons: objects tagged "Button" with a 3D box that the camera ray through
// the finger hits. A press squeezes the button a little; a release over the same object runs
// the action its name stands for. The handler also keeps the player's score, opens the loading
// gate when the game starts, and switches every button off and on for pause and the final screen.
//
// Where the canvas shows a picture that catches the finger (a popup, the pause button), a press
// or release belongs to the canvas and hits no button behind it.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace md {

class ButtonsScript : public Component {
public:
    // Foods eaten in this game; back to 0 on restart, on exit and when the handler goes away.
    static inline int playerScore = 0;

    // Set in the scene: the address the connection check asks for. Empty: no check, no request.
    std::string internetCheckAddress;
    double internetCheckTimeout = 10;

    // Set by code.
    Ref<SceneObject> mouseDownObject;  // what the last press hit, or none
    Ref<SceneObject> mouseUpObject;    // what the last release hit, or none
    Ref<SceneObject> tutorialHolder, pauseHolder, finalPopUpHolder;
    int coins = 0;
    bool canPlay = false;
    bool internetOK = false;
    bool internetCheckDone = false;

    // The scene's one handler, or nullptr when it has none.
    static ButtonsScript* Instance();

    static void Describe(TypeInfo<ButtonsScript>& t);
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // "mouseDownObject", "mouseUpObject" (names or null), "playerScore", "coins", "canPlay",
    // "internetOK", "internetCheckDone".
    void DumpState(nlohmann::json& out) const override;

    // The object whose 3D box the camera ray through the screen point hits first within 500
    // units, or nullptr.
    static SceneObject* RaycastFunction(Vec3 v);
    // OnOff 1 squeezes the button to 0.9 of its size; anything else gives the size back.
    static void AnimateButton(SceneObject* button, int OnOff);

    // The start of a game: buttons on, the loading gate opens; with the tutorial once watched,
    // play is allowed when the gate has opened.
    Routine InitializeGame();
    void AddScore(int score);
    void AddCoins(int value);
    // The final screen: only its own buttons stay live.
    void ShowFinal();
    Routine CheckForInternetConnection();

    Routine StartGame();
    void RestartGame(bool showInterstitial);
    void ExitGame(bool showInterstitial);
    void PauseGame();
    void ResumeGame();
    void ShowPauseScreen();
    void HidePauseScreen();
    void HideTutorial();

private:
    // What a finger at this screen point presses: nothing where the canvas covers the world.
    static SceneObject* ObjectUnderFinger(Vec2 screen);
    void RunAction(const std::string& name);

    static inline Singleton<ButtonsScript> instance;
};

}  // namespace md
