// SPDX-License-Identifier: MIT
#pragma once
// A stopwatch with two turning hands and a number. Counting down it limits the fruit game and
// ends it at zero; counting up it is the play clock other games read for their stars: it counts
// the seconds of play, so it starts when the instructions close and stands still while any popup
// covers the game.

#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

namespace md {

class MenuManager;

class StopwatchScript : public Component {
public:
    // Freezes hands and number; the games set it when they end.
    static inline bool stopTimer = false;
    // Whole seconds of play in this scene (count-up mode only).
    static inline int finishTime = 0;

    // Set in the scene.
    Ref<SceneObject> longPin;   // the fast hand
    Ref<SceneObject> shortPin;  // the slow hand
    Ref<Text> timerText;
    float speed = 6;            // degrees per second of the slow hand; the fast one turns 60 times as fast
    float startingTime = 60;    // seconds of the countdown
    bool countdown = true;

    static void Describe(TypeInfo<StopwatchScript>& t);
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // The end of a game on the play clock: the stopwatch stops, and the seconds it shows light three
    // stars when below `threeStarSeconds`, else two when below `twoStarSeconds`; slower lights none,
    // so the win screen keeps the stars it shows by default.
    static void StopAndSetStars(MenuManager& menu, int threeStarSeconds, int twoStarSeconds);

    // The end of the fruit game: the spawner stops and the score decides between playing again
    // and the win screen.
    void TimeUp();

private:
    // Counting up, the clock waits while the play does not show: instructions, a popup, the end.
    bool Waiting() const;

    Ref<MenuManager> menus_;
    double playSeconds_ = 0;
};

}  // namespace md
