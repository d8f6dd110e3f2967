// SPDX-License-Identifier: MIT
#include "games/feedanimal/Timer.h"


#include <nlohmann/json.hpp>

#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/feedanimal/CanvasInPenguins.h"
#include "shell/GlobalVariables.h"

namespace md {

namespace {
// The last seconds of a minute show in red.
constexpr float kRedBelowSeconds = 5;
// Time bar colours by how full it is.
constexpr float kBarRedBelow = 0.16f;
// A bar from 0.16 up to just under 0.5 is yellow; from 0.5 on it is green.
constexpr float kBarYellowBelow = 0.5f;
}  // namespace

void Timer::Describe(TypeInfo<Timer>& t) {
    t.field("minutes", &Timer::minutes)
        .field("seconds", &Timer::seconds)
        .field("maxTime", &Timer::maxTime)
        .field("progressBar", &Timer::progressBar)
        .field("reduceTimeRatio", &Timer::reduceTimeRatio)
        .op("AddTime", &Timer::AddTime)
        .op("PauseTimer", &Timer::PauseTimer)
        .op("UnpauseTimer", &Timer::UnpauseTimer);
}

std::string Timer::GeneralNumber(float value) { return ShortestText(value); }

void Timer::Awake() {
    timer = Ref<Text>(&gameObject().Require<Text>());
    gameoverCalled = false;
    gamePaused = true;
    timer->text = GeneralNumber(seconds);
    instance = Ref<Timer>(this);
}

// Miliseconds runs from 100 down to 0 within each second. It starts at 0, so the first running
// frame takes a second at once: 30 shows as 29, 0 is reached 29 seconds later and stays for one
// more second, which makes about 30 in all.
void Timer::Update() {
    if (gamePaused) return;
    if (miliseconds <= 0) {
        if (seconds <= 0) {
            minutes -= 1;
            // 59 and not 60, because 0 is also shown for a full second.
            seconds = 59;
        } else {
            seconds -= 1;
        }
        miliseconds = 100;
    }
    miliseconds -= 100 * Time::deltaTime();

    secondsString = GeneralNumber(seconds);
    if (seconds < 10) secondsString = "0" + secondsString;
    // Once red, it stays red, also into a new minute.
    if (seconds < kRedBelowSeconds) timer->color = Color{1, 0, 0, timer->color->a};
    // Must follow the padding, so that zero reads "0" and not "00". It also covers a fraction that
    // falls below zero, such as 0.5 becoming -0.5.
    if (seconds <= 0) secondsString = "0";

    if (minutes >= 0) {
        timer->text = secondsString;
        return;
    }
    timer->text = "0";
    if (!gameoverCalled) TimeUp();
}

// The pause stops Update, and gameoverCalled keeps a later UnpauseTimer from ending the game
// again.
void Timer::TimeUp() {
    gameoverCalled = true;
    gamePaused = true;
    CanvasInPenguins::Instance().GameOver();
    GlobalVariables::miniGameIsOver = true;
}

void Timer::AddTime(float sec) {
    seconds += sec;
    if (seconds > maxTime) seconds = maxTime;
    Image* bar = progressBar.get();
    if (!bar) return;
    // With a ratio of 0.02, 10 more seconds take a bar from 0.1 to 0.3, so it turns from red to
    // yellow.
    bar->fillAmount += reduceTimeRatio * sec;
    if (bar->fillAmount < kBarRedBelow) bar->color = Color{1, 0, 0, 1};
    else if (bar->fillAmount < kBarYellowBelow) bar->color = Color{1, 0.92f, 0.016f, 1};
    else bar->color = Color{0, 1, 0, 1};
}

void Timer::PauseTimer() { gamePaused = true; }
void Timer::UnpauseTimer() { gamePaused = false; }

void Timer::DumpState(nlohmann::json& out) const {
    out["minutes"] = minutes;
    out["seconds"] = seconds;
    out["miliseconds"] = miliseconds;
    out["secondsString"] = secondsString;
    out["gameoverCalled"] = gameoverCalled;
    out["gamePaused"] = gamePaused;
}

}  // namespace md
