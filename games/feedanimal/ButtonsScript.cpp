// SPDX-License-Identifier: MIT
#include "games/feedanimal/ButtonsScript.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/DumpValues.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/Text.h"
#include "games/feedanimal/CanvasInPenguins.h"
#include "menu/MenuManager.h"
#include "minigame/MiniGameManager.h"

namespace md {

namespace {
// The ray's reach, in the units of the 3D scene: a box farther from the camera than this cannot be
// pressed.
constexpr float kRayLength = 500;
constexpr float kSqueeze = 0.9f;
constexpr const char* kButtonTag = "Button";
constexpr const char* kGateClip = "LoadingGateOpen";
// The final screen's own buttons stay live when it shows.
constexpr std::array<std::string_view, 3> kFinalScreenButtons = {"RestartGameButton", "HomeScreenButton", "MainMenuButton"};

bool IsButton(const SceneObject* o) { return o && o->CompareTag(kButtonTag); }

// Moves every object tagged "Button" to the given layer. With the flag set, the names in
// kFinalScreenButtons are skipped, which leaves them on the layer they already have rather than
// putting them on a particular one.
void SetButtonsLayer(int layer, bool keepFinalScreenButtons = false) {
    for (SceneObject* button : Find::AllWithTag(kButtonTag)) {
        if (keepFinalScreenButtons &&
            std::find(kFinalScreenButtons.begin(), kFinalScreenButtons.end(), button->name()) != kFinalScreenButtons.end())
            continue;
        button->SetLayer(layer);
    }
}

// The third coordinate is fixed text, since a pointer has only two: (12.34, 5) becomes "(12.3,
// 5.0, 0.0)". The size passed to snprintf cuts an overlong number short instead of writing past
// the buffer.
std::string PositionText(Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, 0.0)", p.x, p.y);
    return text;
}

// Gives a reference, so callers need no null check; a scene without a manager ends in an exception
// at the first use.
MiniGameManager& Manager() {
    if (MiniGameManager* m = MiniGameManager::Instance()) return *m;
    throw SceneError("the scene has no mini-game manager");
}
}  // namespace

ButtonsScript* ButtonsScript::Instance() { return instance.Get(); }

// The strings are separate from the C++ identifiers: renaming a member does not rename its entry,
// and whatever looks an entry up by its string depends on the string staying the same.
void ButtonsScript::Describe(TypeInfo<ButtonsScript>& t) {
    t.field("internetCheckAddress", &ButtonsScript::internetCheckAddress)
        .field("internetCheckTimeout", &ButtonsScript::internetCheckTimeout)
        .op("InitializeGame", &ButtonsScript::InitializeGame)
        .op("AddScore", &ButtonsScript::AddScore)
        .op("AddCoins", &ButtonsScript::AddCoins)
        .op("ShowFinal", &ButtonsScript::ShowFinal)
        .op("CheckForInternetConnection", &ButtonsScript::CheckForInternetConnection)
        .op("StartGame", &ButtonsScript::StartGame)
        .op("RestartGame", &ButtonsScript::RestartGame)
        .op("ExitGame", &ButtonsScript::ExitGame)
        .op("PauseGame", &ButtonsScript::PauseGame)
        .op("ResumeGame", &ButtonsScript::ResumeGame)
        .op("ShowPauseScreen", &ButtonsScript::ShowPauseScreen)
        .op("HidePauseScreen", &ButtonsScript::HidePauseScreen)
        .op("HideTutorial", &ButtonsScript::HideTutorial);
}

void ButtonsScript::Start() {
    // A child watching the belt does not touch the screen for a while: it must not go dark.
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    // Runs as a routine, so the scene does not wait for the answer.
    StartRoutine(CheckForInternetConnection());
}

// The score is static and outlives the component, so without this reset the next handler would
// begin with the old count.
void ButtonsScript::OnDestroy() { playerScore = 0; }

// ---- the connection check ----

Routine ButtonsScript::CheckForInternetConnection() {
    // Nothing reads the answer: without an address set, nothing is sent.
    if (internetCheckAddress.empty()) co_return;
    // The wait's lambda holds its own shared pointer, so the request stays alive for as long as it
    // is being polled.
    std::shared_ptr<WebRequest> request = WebRequest::Get(internetCheckAddress, internetCheckTimeout);
    co_await WaitUntil([request] { return request->isDone(); });
    internetOK = request->succeeded();
    // Set after internetOK, so whoever sees the check as done can read its result. With an empty
    // address this line is not reached and both flags stay false.
    internetCheckDone = true;
}

// ---- pointer ----

SceneObject* ButtonsScript::RaycastFunction(Vec3 v) {
    Camera* camera = Camera::main();
    // Without a main camera the finger simply hits nothing; this is not treated as an error.
    if (!camera) return nullptr;
    RaycastHit hit = Physics3D::Raycast(camera->ScreenPointToRay(v), kRayLength);
    return hit ? &hit.collider->gameObject() : nullptr;
}

SceneObject* ButtonsScript::ObjectUnderFinger(Vec2 screen) {
    // The canvas is asked first. A hit there gives the same nullptr as a miss in the world, so
    // callers cannot tell the two apart.
    if (PointerDispatch::Raycast(screen)) return nullptr;
    return RaycastFunction(Vec3(screen));
}

// The change is relative to the current scale, so each squeeze needs exactly one release: 1 goes
// to 0.9 and back to 1, while two squeezes in a row would give 0.81.
void ButtonsScript::AnimateButton(SceneObject* button, int OnOff) {
    if (!button) return;
    Transform& t = button->transform();
    t.SetLocalScale(OnOff == 1 ? t.localScale() * kSqueeze : t.localScale() / kSqueeze);
}

void ButtonsScript::Update() {
    const Vec2 pointer = Input::pointerPosition();
    if (Input::pointerDown()) {
        // Replaced at each press and not cleared at the release, because the release below and
        // FeedThePenguinScript::Update both still need to know what was pressed.
        mouseDownObject = Ref<SceneObject>(ObjectUnderFinger(pointer));
        if (IsButton(mouseDownObject.get())) AnimateButton(mouseDownObject.get(), 1);
        Log::Info(PositionText(pointer));
        Log::Info(mouseDownObject ? mouseDownObject->name() : std::string("null"));
    }
    if (Input::pointerUp()) {
        // The pressed button gets its size back wherever the finger is now.
        if (IsButton(mouseDownObject.get())) AnimateButton(mouseDownObject.get(), 2);
        mouseUpObject = Ref<SceneObject>(ObjectUnderFinger(pointer));
        // The first test matters when both press and release hit nothing: two empty references are
        // equal, and there would be no object to take a name from. The action is chosen by name
        // alone; the tag only decides about the squeeze.
        if (mouseUpObject && mouseUpObject.get() == mouseDownObject.get()) RunAction(mouseUpObject->name());
    }
}

void ButtonsScript::RunAction(const std::string& name) {
    struct Entry {
        std::string_view name;
        // A plain function pointer, so the lambdas below cannot capture anything; the handler
        // reaches them as the argument.
        void (*run)(ButtonsScript&);
    };
    // Buttons of menus this game does not show (settings, shop, leaderboard) do nothing.
    static const Entry kActions[] = {
        {"PlayButton", [](ButtonsScript& b) { b.StartRoutine(b.StartGame()); }},
        {"ExitButton", [](ButtonsScript&) { Engine::RequestQuit(); }},
        {"PauseScreenButton", [](ButtonsScript& b) { b.ShowPauseScreen(); }},
        {"ResumeGameButton", [](ButtonsScript& b) { b.ResumeGame(); }},
        {"TutorialContinueButton", [](ButtonsScript& b) { b.ResumeGame(); }},
        {"RestartGameButton", [](ButtonsScript& b) { b.RestartGame(false); }},
        {"RestartGamePauseButton", [](ButtonsScript& b) { b.RestartGame(false); }},
        {"MainMenuButton", [](ButtonsScript& b) { b.ExitGame(false); }},
        {"HomeScreenButton", [](ButtonsScript& b) { b.ExitGame(false); }},
        {"TutorialBackButton", [](ButtonsScript& b) { b.ExitGame(false); }},
    };
    // The first entry with exactly this name runs. A name that is not listed falls through without
    // effect, as the food buttons do: FeedThePenguinScript handles those itself.
    for (const Entry& e : kActions)
        if (e.name == name) return e.run(*this);
}

// ---- actions ----

Routine ButtonsScript::StartGame() {
    // The scene is asked for one frame after the tap, not in the middle of the Update that handled
    // it.
    co_await NextFrame();
    // This game has no such scene: the canvas's loader says so in the log and the game stays.
    MenuManager::OfCanvas().LoadScene("ClimbTheTower");
}

void ButtonsScript::RestartGame(bool) {
    // Reloading the scene does not reset a static by itself, so the score is cleared first.
    playerScore = 0;
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
}

void ButtonsScript::ExitGame(bool) {
    playerScore = 0;
    Manager().ExitMiniGame();
}

// Two separate locks: canPlay is the flag for the game, the layer takes the buttons away from the
// finger's ray. CanvasInPenguins::PauseGame sets only the flag and stops the play clock.
void ButtonsScript::PauseGame() {
    canPlay = false;
    SetButtonsLayer(Layers::IgnoreRaycast);
}

void ButtonsScript::ResumeGame() {
    canPlay = true;
    // All tagged buttons go to Default, whatever layer they had before the pause; a button that
    // needs another layer would lose it here.
    SetButtonsLayer(Layers::Default);
}

void ButtonsScript::ShowPauseScreen() {
    PauseGame();
    // The holder is looked up in InitializeGame, so that routine has to have started before this
    // can be called. The same goes for finalPopUpHolder in ShowFinal.
    if (!pauseHolder) throw SceneError("the pause popup is not known before the game starts");
    pauseHolder->SetActive(true);
}

void ButtonsScript::HidePauseScreen() { ResumeGame(); }
void ButtonsScript::HideTutorial() { ResumeGame(); }

void ButtonsScript::ShowFinal() {
    canPlay = false;
    SetButtonsLayer(Layers::IgnoreRaycast, true);
    if (!finalPopUpHolder) throw SceneError("the final popup is not known before the game starts");
    finalPopUpHolder->SetActive(true);
    // The path starts at the popup holder and names each child on the way, so renaming or moving
    // one of them in the scene breaks this lookup.
    finalPopUpHolder->transform().Require("AnimationHolder/BlackPopUp/ScoreText").gameObject().Require<Text>().text =
        std::to_string(playerScore);
}

// ---- the game ----

Routine ButtonsScript::InitializeGame() {
    // Run by the feeding controller: this handler may be gone when the gate has opened.
    Ref<ButtonsScript> self(this);
    tutorialHolder = Ref<SceneObject>(&Find::Require("TutorialHolder"));
    pauseHolder = Ref<SceneObject>(&Find::Require("PausePopUpHolder"));
    finalPopUpHolder = Ref<SceneObject>(&Find::Require("FinalPopUpHolder"));
    ResumeGame();
    Camera* camera = Camera::main();
    if (!camera) throw SceneError("there is no main camera for the loading gate");
    ClipPlayer& gate = camera->transform().Require("LoadingGateHolder/AnimationHolder").gameObject().Require<ClipPlayer>();
    gate.Play(kGateClip);
    // Only the key's presence counts, not its value. It is read before the wait, so a key written
    // while the gate is opening takes effect at the next start.
    const bool tutorialWatched = Prefs::HasKey("WatchedTutorial");
    // Past this wait the handler may only be reached through self: using a member directly could
    // touch a destroyed component. Waiting for the clip's own length keeps the code in step when
    // the animation is changed.
    co_await WaitForSeconds(gate.ClipLength(kGateClip));
    if (self && tutorialWatched) self->canPlay = true;
}

void ButtonsScript::AddScore(int score) {
    // The sum is kept here and the label gets the whole sum, not the step.
    // CanvasInPenguins::GameOver later uses both: the sum to judge the game, the label for its
    // text.
    playerScore += score;
    CanvasInPenguins::Instance().SetScore(playerScore);
}

void ButtonsScript::AddCoins(int value) {
    // The running total is passed on, so adding 3 and then 2 sends 3 and then 5. Unlike the score,
    // it belongs to this component and begins at 0 with a new one.
    coins += value;
    CanvasInPenguins::Instance().SetCoins(coins);
}

void ButtonsScript::DumpState(nlohmann::json& out) const {
    out["mouseDownObject"] = NameOrNull(mouseDownObject);
    out["mouseUpObject"] = NameOrNull(mouseUpObject);
    out["playerScore"] = playerScore;
    out["coins"] = coins;
    out["canPlay"] = canPlay;
    out["internetOK"] = internetOK;
    out["internetCheckDone"] = internetCheckDone;
}

}  // namespace md
