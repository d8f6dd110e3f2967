// SPDX-License-Identifier: MIT
#pragma once
// Frames a mini-game scene: sets the screen orientation from the scene's name, shows the
// mini-game tutorial the first time ever and otherwise the tap-to-start prompt, starts the game
// with the message "StartGame" to the main camera's object, keeps the coin figure and the play
// time, doubles the coins of the game-over popup, and leaves through the loading curtain.

#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace md {

class MiniGameManager : public Component {
public:
    // One value for the whole process.
    static inline int totalSeconds = 0;  // whole seconds of the last completed measurement
    static inline int money = 0;         // coin figure of the current mini-game
    static inline bool opened = false;   // the tutorial counts as seen ("FoodCollectingTut")
    static inline bool orientationIsLandscape = false;

    DateTime beginTime;
    DateTime stopTime;
    bool measuring = false;
    bool statusOnPause = false;
    // `measuring` as it was when the game was paused; empty while it is not paused.
    std::optional<bool> statusOnGamePause;
    // The game may react to the player. Set by code only.
    bool canPlay = false;
    bool tapped = false;

    static void Describe(TypeInfo<MiniGameManager>& t);
    // The manager of the open scene, or nullptr when it has none.
    static MiniGameManager* Instance();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void OpenTutorial();
    void CloseTutorial();
    void DisableTutorial();
    void TapScreenToStart();

    void AddMoney(int amount);
    void SetMoney(int amount);
    void IncreaseMoney();
    void StartMeasureTime();
    void StopMeasureTime();
    // The game's pause (the menu manager's): the play clock stands still until it ends, as it does
    // while the app is away. A second pause before the end changes nothing.
    void PauseMeasureTime();
    void ResumeMeasureTime();
    void FinalScore();
    void DoubleMoney();
    void WatchVideoAvailability(bool status);

    void ShowNoInappPopup();
    void ShowNoWatchVideoPopup();
    void CloseNoInappPopup();
    void CloseNoWatchVideoPopup();
    void DisableNoInappPopup();
    void DisableNoWatchVideoPopup();

    void ExitMiniGame();
    Routine LoadMainScene();

    // Tests: the process-wide values of a fresh start.
    static void ResetForTests();

private:
    void ApplyOrientationTable();
    // The tutorial popup when it closes: the canvas's own child, else the one among the popups.
    SceneObject& TutorialWhenClosing() const;
    static inline Singleton<MiniGameManager> instance;
};

}  // namespace md
