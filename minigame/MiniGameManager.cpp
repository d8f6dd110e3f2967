// SPDX-License-Identifier: MIT
#include "minigame/MiniGameManager.h"

#include <charconv>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace md {

namespace {
// Runs the shared frame around a mini-game: screen orientation, the tutorial and tap to start,
// coins, measured play time, the not-available popup and the way out. Awake sets the orientation,
// then Start either offers the tap prompt at once or opens the tutorial first. TapScreenToStart
// sends "StartGame" to the main camera's object, which is how the game itself is told to begin.
// Popups close in two steps, an animation and then a delayed call that switches the object off.
// Canvas objects are looked up by path on each use, so renaming one in a scene breaks the step
// that needs it.
struct OrientationEntry {
    std::string_view scene;
    ScreenOrientation orientation;
    bool landscape;
};

// Scene names are compared in full. A scene without a row keeps the orientation the screen already
// has, and orientationIsLandscape keeps its last value.
constexpr OrientationEntry kOrientationTable[] = {
    {"BasketballGameScene", ScreenOrientation::Portrait, false},
    {"ElevatorsGameScene", ScreenOrientation::Portrait, false},
    {"FruitGameScene", ScreenOrientation::Portrait, false},
    {"OwlGameScene", ScreenOrientation::Portrait, false},
    {"PlanetHopGameScene", ScreenOrientation::Portrait, false},
    {"ClimbTheTower", ScreenOrientation::Portrait, false},
    {"StickHero", ScreenOrientation::Portrait, false},
    {"MiniGameFoodCollecting", ScreenOrientation::LandscapeLeft, true},  // the feeding game
    {"WhackAMole", ScreenOrientation::Portrait, false},
    {"AnimalEvade", ScreenOrientation::Portrait, false},
    {"JumpThePenguinGameScreen", ScreenOrientation::LandscapeLeft, true},
    {"MemoryGame", ScreenOrientation::Portrait, false},
};

constexpr const char* kGameOverBody = "PopUps/PopUpGameOverPortrait/AnimationHolder/Body/BodyContent";

Transform& Canvas() { return Find::Require("Canvas").transform(); }
Transform& PopUps() { return Find::Require("Canvas/PopUps").transform(); }
SceneObject& BelowCanvas(std::string_view path) { return Canvas().Require(path).gameObject(); }
SceneObject& NoInappPopup() { return BelowCanvas("PopUpNoInapp"); }

// A whole decimal number, spaces around it allowed; anything else is a fault of the scene.
int ParseCoins(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    size_t last = text.find_last_not_of(" \t\r\n");
    if (first == std::string::npos) throw SceneError("the coin label is empty");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // std::from_chars takes a minus sign but no plus, so a plus is stepped over here: " +12 "
    // gives 12.
    if (*begin == '+') ++begin;
    int value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Both checks are needed: a number too big for int sets ec, while "12a" parses as 12 and is
    // caught only because ptr stops before end.
    if (ec != std::errc() || ptr != end) throw SceneError("the coin label \"" + text + "\" is not a whole number");
    return value;
}
}  // namespace

void MiniGameManager::Describe(TypeInfo<MiniGameManager>& t) {
    t.op("OpenTutorial", &MiniGameManager::OpenTutorial)
        .op("CloseTutorial", &MiniGameManager::CloseTutorial)
        .op("DisableTutorial", &MiniGameManager::DisableTutorial)
        .op("TapScreenToStart", &MiniGameManager::TapScreenToStart)
        .op("AddMoney", &MiniGameManager::AddMoney)
        .op("SetMoney", &MiniGameManager::SetMoney)
        .op("IncreaseMoney", &MiniGameManager::IncreaseMoney)
        .op("StartMeasureTime", &MiniGameManager::StartMeasureTime)
        .op("StopMeasureTime", &MiniGameManager::StopMeasureTime)
        .op("PauseMeasureTime", &MiniGameManager::PauseMeasureTime)
        .op("ResumeMeasureTime", &MiniGameManager::ResumeMeasureTime)
        .op("FinalScore", &MiniGameManager::FinalScore)
        .op("DoubleMoney", &MiniGameManager::DoubleMoney)
        .op("WatchVideoAvailability", &MiniGameManager::WatchVideoAvailability)
        .op("ShowNoInappPopup", &MiniGameManager::ShowNoInappPopup)
        .op("ShowNoWatchVideoPopup", &MiniGameManager::ShowNoWatchVideoPopup)
        .op("CloseNoInappPopup", &MiniGameManager::CloseNoInappPopup)
        .op("CloseNoWatchVideoPopup", &MiniGameManager::CloseNoWatchVideoPopup)
        .op("DisableNoInappPopup", &MiniGameManager::DisableNoInappPopup)
        .op("DisableNoWatchVideoPopup", &MiniGameManager::DisableNoWatchVideoPopup)
        .op("ExitMiniGame", &MiniGameManager::ExitMiniGame)
        .op("LoadMainScene", &MiniGameManager::LoadMainScene);
}

MiniGameManager* MiniGameManager::Instance() { return instance.Get(); }

void MiniGameManager::ResetForTests() {
    instance.Reset();
    totalSeconds = 0;
    money = 0;
    opened = false;
    orientationIsLandscape = false;
}

// ---- creation and start ----

void MiniGameManager::Awake() {
    // Must come first: the camera check below reads the orientation this sets.
    ApplyOrientationTable();
    if (Screen::orientation() == ScreenOrientation::LandscapeLeft) {
        // A camera given a portrait shape of its own is turned to landscape proportions. A camera
        // that follows the screen keeps the screen's true shape: a window that stays upright
        // would otherwise show the scene squashed sideways.
        Camera* camera = Camera::main();
        // Only a portrait shape is turned, by taking its inverse: 0.5625 becomes about 1.78. A
        // camera already at 1 or wider is left alone.
        if (camera && !camera->followsScreen() && camera->aspect() < 1.0f) camera->SetAspect(1.0f / camera->aspect());
    }
}

void MiniGameManager::ApplyOrientationTable() {
    const std::string& scene = SceneManager::GetActiveScene().name();
    if (scene.empty()) return;
    for (const OrientationEntry& e : kOrientationTable) {
        if (e.scene != scene) continue;
        Screen::SetOrientation(e.orientation);
        orientationIsLandscape = e.landscape;
        return;
    }
}

void MiniGameManager::Start() {
    tapped = false;
    // One flag serves every scene that uses this manager, in spite of its key: the first one
    // played shows the tutorial, and later ones go straight to the tap prompt.
    if (Prefs::HasKey("FoodCollectingTut") && Prefs::GetInt("FoodCollectingTut") == 1) opened = true;
    if (opened) {
        BelowCanvas("GameLoadingHolderInMiniGames").SetActive(false);
        PopUps().Require("TapScreenToStart").gameObject().SetActive(true);
        canPlay = true;
        return;
    }
    // First time ever: the curtain opens on the tutorial; the game waits for the tap.
    BelowCanvas("GameLoadingHolderInMiniGames/AnimationHolder").Require<Animator>().Play("LoadingGameplayDeparting");
    opened = true;
    Prefs::SetInt("FoodCollectingTut", 1);
    SceneObject& tutorial = PopUps().Require("PopUpTutorial").gameObject();
    tutorial.SetActive(true);
    Invoke("OpenTutorial", 0.5f);
    tutorial.Require<Animator>().Play("Open");
}

// ---- tutorial and tap to start ----

void MiniGameManager::OpenTutorial() { PopUps().Require("PopUpTutorial").gameObject().Require<Animator>().Play("Open"); }

// A popup found on the canvas itself wins over the one under PopUps. Closing and the delayed
// hiding both ask here, so they act on the same object.
SceneObject& MiniGameManager::TutorialWhenClosing() const {
    if (Transform* own = Canvas().Find("PopUpTutorial")) return own->gameObject();
    return PopUps().Require("PopUpTutorial").gameObject();
}

void MiniGameManager::CloseTutorial() {
    SceneObject& tutorial = TutorialWhenClosing();
    tutorial.Require<Animator>().Play("MainMenuClosed");
    // No second tap while it closes.
    tutorial.transform().Require("AnimationHolder/Body/ButtonsHolder/ButtonClose").gameObject().Require<Button>().interactable = false;
    tutorial.transform().Require("AnimationHolder/Body").gameObject().Require<Button>().interactable = false;
    // The 0.9 seconds leave the closing animation time to show before the object goes. The call is
    // by name, so the string has to match the method.
    Invoke("DisableTutorial", 0.9f);
}

void MiniGameManager::DisableTutorial() { TutorialWhenClosing().SetActive(false); }

void MiniGameManager::TapScreenToStart() {
    // One start per scene: Start clears the flag, and the tutorial's close button and the tap
    // prompt can both lead here.
    if (tapped) return;
    canPlay = true;
    Camera* camera = Camera::main();
    if (!camera) throw SceneError("there is no main camera to send \"StartGame\" to");
    camera->gameObject().SendMessage("StartGame");
    Log::Info("Start Game message sent");
    // Set after the message, so a missing camera, which throws above, leaves the start still to be
    // done.
    tapped = true;
    PopUps().Require("TapScreenToStart").gameObject().SetActive(false);
}

// ---- coins and play time ----

void MiniGameManager::AddMoney(int amount) { money += amount; }
void MiniGameManager::SetMoney(int amount) { money = amount; }

void MiniGameManager::IncreaseMoney() {
    Prefs::Save();
    money = 0;
}

void MiniGameManager::StartMeasureTime() {
    measuring = true;
    beginTime = Clock::Now();
}

void MiniGameManager::StopMeasureTime() {
    if (!measuring) return;
    measuring = false;
    stopTime = Clock::Now();
    totalSeconds = static_cast<int>(std::trunc(DateTime::SecondsBetween(beginTime, stopTime)));
}

void MiniGameManager::PauseMeasureTime() {
    // A second pause must not overwrite the remembered state: the clock has stopped by then, so
    // true would become false and the resume would not restart it.
    if (statusOnGamePause) return;
    statusOnGamePause = measuring;
    StopMeasureTime();
}

void MiniGameManager::ResumeMeasureTime() {
    if (!statusOnGamePause) return;
    const bool wasMeasuring = *statusOnGamePause;
    statusOnGamePause.reset();
    if (wasMeasuring) StartMeasureTime();
}

void MiniGameManager::OnApplicationPause(bool paused) {
    if (paused) {
        // Read before StopMeasureTime clears it. Kept apart from the in-game pause's memory, so
        // neither overwrites the other.
        statusOnPause = measuring;
        StopMeasureTime();
    } else if (statusOnPause) {
        StartMeasureTime();
    }
}

void MiniGameManager::FinalScore() {}

void MiniGameManager::DoubleMoney() {
    Transform& body = Canvas().Require(kGameOverBody);
    Text& coins = body.Require("CoinsFinalSlot/CoinsFinalSlotText").gameObject().Require<Text>();
    // Takes the amount from the label on screen rather than from money, so a label that is not a
    // whole number throws before anything changes.
    const int earned = ParseCoins(coins.text);
    Log::Info("current earned money: " + std::to_string(earned) + ", trenutno u money: " + std::to_string(money));
    SetMoney(earned);
    IncreaseMoney();
    // Widened before doubling, since twice a large int may not fit: 2000000000 becomes 4000000000.
    // An ordinary 150 becomes 300.
    coins.text = std::to_string(static_cast<long long>(earned) * 2);
    // The offer can be taken once.
    body.Require("WatchVideoHolder").gameObject().SetActive(false);
}

void MiniGameManager::WatchVideoAvailability(bool status) {
    if (status) {
        SceneObject& offer = BelowCanvas(std::string(kGameOverBody) + "/WatchVideoHolder");
        if (!offer.activeSelf()) offer.SetActive(true);
    } else {
        ShowNoWatchVideoPopup();
    }
}

// ---- the not-available popup ----

void MiniGameManager::ShowNoInappPopup() {
    SceneObject& popup = NoInappPopup();
    popup.SetActive(true);
    popup.Require<Animator>().Play("Open");
}

// Both kinds of unavailability share one popup, so showing, closing and hiding pass straight on to
// the other set.
void MiniGameManager::ShowNoWatchVideoPopup() { ShowNoInappPopup(); }

void MiniGameManager::CloseNoInappPopup() {
    NoInappPopup().Require<Animator>().Play("MainMenuClosed");
    Invoke("DisableNoInappPopup", 0.9f);
}

void MiniGameManager::CloseNoWatchVideoPopup() { CloseNoInappPopup(); }

void MiniGameManager::DisableNoInappPopup() { NoInappPopup().SetActive(false); }

void MiniGameManager::DisableNoWatchVideoPopup() { DisableNoInappPopup(); }

// ---- leaving ----

void MiniGameManager::ExitMiniGame() {
    // The scale returns to 1 before the routine's two-second wait begins. A clock still running is
    // then stopped, so totalSeconds is set before the scene goes.
    Time::SetTimeScale(1);
    StopMeasureTime();
    Prefs::Save();
    StartRoutine(LoadMainScene());
}

// Leads to the "LoadingAfterMiniGame" scene, not to the main one directly. The wait gives the
// curtain two seconds to arrive before the scene changes.
Routine MiniGameManager::LoadMainScene() {
    opened = false;
    // Start switches this holder off when it skips the tutorial, so it has to be on again before
    // its animator plays.
    BelowCanvas("GameLoadingHolderInMiniGames").SetActive(true);
    Find::Require("Canvas/GameLoadingHolderInMiniGames/AnimationHolder").Require<Animator>().Play("LoadingGameplayArriving");
    co_await WaitForSeconds(2.0);
    SceneManager::LoadScene("LoadingAfterMiniGame");
}

}  // namespace md
