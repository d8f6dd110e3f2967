// SPDX-License-Identifier: MIT
#pragma once
// The countdown of the feeding game. It stands still until the game starts, shows the seconds
// left in the current minute on its own label (red for the last few), and when time runs out it
// ends the game exactly once.

#include <string>

#include "engine/core/Registry.h"

namespace md {

class Image;
class Text;

class Timer : public Component {
public:
    // The timer of the open scene; set when it is created.
    static inline Ref<Timer> instance;

    // Set in the scene.
    float minutes = 0;    // whole minutes left besides `seconds`; the game ends below 0
    float seconds = 30;   // seconds left in the current minute
    float maxTime = 60;   // upper limit of `seconds` after AddTime
    Ref<Image> progressBar;      // optional time bar
    float reduceTimeRatio = 0;   // bar fill per second of time

    // Set by code.
    Ref<Text> timer;             // the label on the timer's own object
    float miliseconds = 0;       // hundredths of the current second still to run
    std::string secondsString;
    bool gameoverCalled = false;
    bool gamePaused = true;      // the countdown stands still

    static void Describe(TypeInfo<Timer>& t);
    void Awake() override;
    void Update() override;
    // "minutes", "seconds", "miliseconds", "secondsString", "gameoverCalled", "gamePaused".
    void DumpState(nlohmann::json& out) const override;

    // More time, up to maxTime seconds; the time bar (if any) fills to match.
    void AddTime(float sec);
    void PauseTimer();
    void UnpauseTimer();

    // A number as the label shows it: whole values as their digits ("30"), others in the shortest
    // form that reads back the same ("29.5").
    static std::string GeneralNumber(float value);

private:
    void TimeUp();
};

}  // namespace md
