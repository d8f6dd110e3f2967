// SPDX-License-Identifier: MIT
#include "mainscene/DailyRewards.h"

#include <charconv>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mainscene/VisitCalendar.h"
#include "mainscene/VisitTime.h"

namespace md {
namespace {

constexpr const char* kLevelKey = "LevelReward";
constexpr const char* kVisitKey = "VremeQuit";

int ReadWholeNumber(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string DayTile(int dayNumber) { return "Day" + std::to_string(dayNumber); }

// "Panel/Child/Label": the first name anywhere in the scene, the rest below it, so the panel may
// sit on any canvas.
SceneObject& RequireByPath(std::string_view path) {
    const size_t slash = path.find('/');
    SceneObject& first = Find::Require(path.substr(0, slash));
    if (slash == std::string_view::npos) return first;
    return first.transform().Require(path.substr(slash + 1)).gameObject();
}

}  // namespace

void DailyRewards::Describe(TypeInfo<DailyRewards>& t) {
    t.op("TakeReward", &DailyRewards::TakeReward)
        .op("Collect", &DailyRewards::Collect)
        .op("TakeSixthReward", &DailyRewards::TakeSixthReward)
        .op("moneyCounter", &DailyRewards::moneyCounter)
        .op("HideAfterSixtDay", &DailyRewards::HideAfterSixtDay);
}

void DailyRewards::Start() {
    moneyText = Ref<Text>(&RequireByPath(kCoinLabelPath).Require<Text>());
    moneyText->text = "0";

    const DateTime today = Clock::Now();
    enterDay = today.day, enterMonth = today.month, enterYear = today.year;

    LevelReward = Prefs::HasKey(kLevelKey) ? Prefs::GetInt(kLevelKey) : 0;
    if (!Prefs::HasKey(kVisitKey)) {
        LevelReward = 0;
        Prefs::SetInt(kLevelKey, 0);
        StoreVisitTime();
        return;
    }

    lastPlayDate = Prefs::GetString(kVisitKey);
    const auto parsed = ParseVisitTime(lastPlayDate);
    if (!parsed) {
        // Unreadable (an unknown form, a damaged value): no panel this time; the next pause or
        // quit writes a fresh value.
        Log::Warning("DailyRewards: the last visit time \"" + lastPlayDate + "\" cannot be read");
        return;
    }
    quitTime = *parsed;
    quitDay = quitTime.day, quitMonth = quitTime.month, quitYear = quitTime.year;

    const VisitKind kind = KindOfVisit({enterDay, enterMonth, enterYear}, {quitDay, quitMonth, quitYear});
    if (kind == VisitKind::SameDay) return;
    if (kind == VisitKind::NextDay && LevelReward >= 0 && LevelReward <= 5)
        Advance();
    else
        Restart(kind == VisitKind::BreakInMonth);
    Prefs::SetInt(kLevelKey, LevelReward);
    // The visit is on record at once: going into a mini-game neither pauses nor quits the app, so
    // coming back later today must find today here, whether or not the reward was counted up.
    StoreVisitTime();
}

void DailyRewards::Advance() {
    Arrive();
    LevelReward += 1;
    SetActiveDay(LevelReward);
    PlayState(DayTile(LevelReward), "DailyRewardDay");
}

void DailyRewards::Restart(bool animateDayOne) {
    LevelReward = 1;
    Arrive();
    SetActiveDay(1);
    PlayState(animateDayOne ? "DayOne" : DayTile(1), "DailyRewardDay");
}

void DailyRewards::Arrive() {
    PlayState(kPanelPath, "DailyRewardArrival");
    // The panel starts hidden and its arrival shows it; it is switched on at once, not at the
    // clip's first frame, so that the day tiles in it can start their own animations now.
    for (const char* part : {"Dim", "AnimationHolder"}) RequireByPath(std::string(kPanelPath) + "/" + part).SetActive(true);
}

void DailyRewards::SetActiveDay(int dayNumber) {
    RequireByPath(DayTile(dayNumber) + "/Image").Require<Image>().color = Color::White();
}

void DailyRewards::PlayState(const std::string& objectPath, const char* state) {
    RequireByPath(objectPath).Require<Animator>().Play(state);
}

void DailyRewards::TakeReward() {
    if (!rewardCompleted && LevelReward != 6) StartRoutine("moneyCounter", {DailyRewardAmount.at(LevelReward)});
    rewardCompleted = true;
}

void DailyRewards::Collect() {
    if (LevelReward > 5)
        rewardCompleted = true;
    else
        TakeReward();
}

void DailyRewards::TakeSixthReward() { rewardCompleted = true; }

void DailyRewards::HideAfterSixtDay() { PlayState(kPanelPath, "DailyRewardDeparting"); }

int DailyRewards::CountUpStep(int amount) {
    const int step = amount / 10;
    // Amounts under ten still count, one coin a step.
    if (step == 0) return amount > 0 ? 1 : (amount < 0 ? -1 : 0);
    return step;
}

int DailyRewards::NextCount(int current, int target, int step) {
    const int next = current + step;
    // The last step stops on the target, so amounts that are not a multiple of ten end too.
    if ((step > 0 && next > target) || (step < 0 && next < target)) return target;
    return next;
}

Routine DailyRewards::moneyCounter(int kolicina) {
    int current = ReadWholeNumber(moneyText->text);
    const int target = current + kolicina;
    const int step = CountUpStep(kolicina);
    while (current != target) {
        current = NextCount(current, target, step);
        moneyText->text = std::to_string(current);
        co_await WaitForSeconds(kCountStepSeconds);
    }
    StoreVisitTime();
    co_await WaitForSeconds(0.2);
    PlayState(kPanelPath, "DailyRewardDeparting");
}

void DailyRewards::StoreVisitTime() {
    timeQuitString = FormatVisitTime(Clock::Now());
    Prefs::SetString(kVisitKey, timeQuitString);
    Prefs::Save();
}

void DailyRewards::OnApplicationPause(bool paused) {
    if (paused) StoreVisitTime();
}

void DailyRewards::OnApplicationQuit() { StoreVisitTime(); }

}  // namespace md
