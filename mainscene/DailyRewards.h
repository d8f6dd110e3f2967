// SPDX-License-Identifier: MIT
#pragma once
// The six-day reward series of the main scene. On the calendar day after the last visit the
// reward panel slides in with the day of the series; collecting counts the day's coins up on the
// panel's label before it slides out. A missed day, or the day after day 6, starts again at day 1.
// The last visit's time is stored under "VremeQuit" as soon as a visit has been decided, on pause,
// on quit and after each count-up.

#include <array>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Registry.h"

namespace md {

class Text;

class DailyRewards : public Component {
public:
    static constexpr const char* kPanelPath = "DailyReward";
    static constexpr const char* kCoinLabelPath = "DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text";
    static constexpr float kCountStepSeconds = 0.07f;

    // Coins of each day of the series, by series day (index 0: before the first reward).
    static constexpr std::array<int, 7> DailyRewardAmount = {0, 100, 200, 300, 400, 500, 1000};
    // The series day reached: 0 before the first reward, then 1 to 6.
    static inline int LevelReward = 0;

    static void Describe(TypeInfo<DailyRewards>& t);
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Bound to the panel's collect buttons.
    void TakeReward();
    void Collect();
    void TakeSixthReward();
    // Counts `kolicina` coins up on the panel's label, then stores the visit and lets the panel go.
    Routine moneyCounter(int kolicina);

    bool rewardTaken() const { return rewardCompleted; }

    // A tenth of the amount, rounded towards zero; one coin for amounts under ten.
    static int CountUpStep(int amount);
    // The next value of the count-up: one step on, never past the target.
    static int NextCount(int current, int target, int step);

private:
    // For an animation event (or a button) of day 6: the panel slides out.
    void HideAfterSixtDay();
    void Advance();
    // The panel drops in.
    void Arrive();
    void Restart(bool animateDayOne);
    void SetActiveDay(int dayNumber);
    void StoreVisitTime();
    static void PlayState(const std::string& objectPath, const char* state);

    bool rewardCompleted = false;
    Ref<Text> moneyText;
    DateTime quitTime;
    std::string lastPlayDate, timeQuitString;
    // Today's and the last visit's calendar numbers.
    int enterDay = 0, enterMonth = 0, enterYear = 0;
    int quitDay = 0, quitMonth = 0, quitYear = 0;
};

}  // namespace md
