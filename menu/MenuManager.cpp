// SPDX-License-Identifier: MIT
#include "menu/MenuManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Ads.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/AnimationEvents.h"
#include "menu/Menu.h"
#include "menu/Rate.h"
#include "shell/GlobalVariables.h"
#include "shell/ParentalGate.h"
#include "shell/ParentsCorner.h"
#include "shell/SoundManager.h"
#include "engine/core/Language.h"

namespace md {

namespace {
// Runs a scene's menus, popups, pause state, scene changes and win screen from one component on
// the canvas. Start prepares the layout and, in the main scene, the music, rate prompt and
// carousel; after that, handlers called by name and the back key drive it. Popups open at once but
// are hidden by a delayed routine that first checks whether they were opened again. Every pause
// and resume here goes through HoldPlay, which keeps the flag, the time scale, the fruit slicing
// and the play clock in step. The paths below are relative to the canvas and must match the
// scene's object names.
constexpr const char* kMessageHeader = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessageBody = "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";
constexpr const char* kDialogHeader = "PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kDialogBody = "PopUps/PopUpDialog/AnimationHolder/Body/ContentHolder/TextBG/TextDialog";
constexpr const char* kWinText = "WinHolder/AnimationHolder/Stand/InfoBG/InfoText";

bool ActiveSceneIs(std::string_view name) { return SceneManager::GetActiveScene().name() == name; }

// A component of a game folder this one does not link against, reached by its registered name.
Component& RequireByTypeName(SceneObject& object, std::string_view typeName) {
    if (Component* c = object.GetComponentByTypeName(typeName)) return *c;
    throw SceneError("\"" + object.path() + "\" has no " + std::string(typeName) + " component");
}

// Moves a rectangle's upper-right corner sideways and gives it a fixed size.
void ShiftScoreRect(std::string_view path, float f, Vec2 size) {
    Transform& t = Find::Require(path).transform();
    // The corner moves first and the size is set afterwards, so the rectangle ends at the given
    // size whatever width the move left it with.
    t.SetOffsetMax(t.offsetMax() + Vec2{f, 0});
    t.SetSize(size);
}
}  // namespace

// The strings are the names under which fields and handlers are known outside the class. Test also
// passes one of them, "Test2", to Invoke, so renaming an entry means changing its users as well.
void MenuManager::Describe(TypeInfo<MenuManager>& t) {
    t.field("star2", &MenuManager::star2)
        .field("star3", &MenuManager::star3)
        .field("disabledObjects", &MenuManager::disabledObjects)
        .field("pausePopUp", &MenuManager::pausePopUp)
        .field("ratePopUp", &MenuManager::ratePopUp)
        .field("ratePopUpWaitsFor", &MenuManager::ratePopUpWaitsFor)
        .field("responsiveUI", &MenuManager::responsiveUI)
        .field("menuButtonsShield", &MenuManager::menuButtonsShield)
        .field("storeLink", &MenuManager::storeLink)
        .op("LoadScene", &MenuManager::LoadScene)
        .op("LoadSceneAsync", &MenuManager::LoadSceneAsync)
        .op("LoadSceneWithDelay", &MenuManager::LoadSceneWithDelay)
        .op("ReloadScene", &MenuManager::ReloadScene)
        .op("LoadNextScene", &MenuManager::LoadNextScene)
        .op("AppQuit", &MenuManager::AppQuit)
        .op("ShowMenu", &MenuManager::ShowMenu)
        .op("CloseMenu", &MenuManager::CloseMenu)
        .op("ShowPopUpMenu", &MenuManager::ShowPopUpMenu)
        .op("ClosePopUpMenu", &MenuManager::ClosePopUpMenu)
        .op("EnableObject", &MenuManager::EnableObject)
        .op("DisableObject", &MenuManager::DisableObject)
        .op("ToggleObject", &MenuManager::ToggleObject)
        .op("ShowMessage", &MenuManager::ShowMessage)
        .op("ShowPopUpMessage", &MenuManager::ShowPopUpMessage)
        .op("ShowPopUpMessageTitleText", &MenuManager::ShowPopUpMessageTitleText)
        .op("ShowPopUpMessageCustomMessageText", &MenuManager::ShowPopUpMessageCustomMessageText)
        .op("ShowPopUpDialog", &MenuManager::ShowPopUpDialog)
        .op("ShowPopUpDialogTitleText", &MenuManager::ShowPopUpDialogTitleText)
        .op("ShowPopUpDialogCustomMessageText", &MenuManager::ShowPopUpDialogCustomMessageText)
        .op("Test", &MenuManager::Test)
        .op("Test2", &MenuManager::Test2)
        .op("PauseGame", &MenuManager::PauseGame)
        .op("UnpauseGame", &MenuManager::UnpauseGame)
        .op("UpdateUI", &MenuManager::UpdateUI)
        .op("ActionButtonClick", &MenuManager::ActionButtonClick)
        .op("BuyInApp", &MenuManager::BuyInApp)
        .op("Play_ButtonClick", &MenuManager::Play_ButtonClick)
        .op("openinter", &MenuManager::openinter)
        .op("openrewarded", &MenuManager::openrewarded)
        .op("CompleteMethod", &MenuManager::CompleteMethod)
        .op("Openstorelink", &MenuManager::Openstorelink)
        .op("openad", &MenuManager::openad)
        .op("DisplayWinScreen", &MenuManager::DisplayWinScreen)
        .op("WinScreenCoroutine", &MenuManager::WinScreenCoroutine)
        .op("ShowPopUpDialogWithDelay", &MenuManager::ShowPopUpDialogWithDelay)
        .op("DelayedDialogCoroutine", &MenuManager::DelayedDialogCoroutine)
        .op("UpdateStars", &MenuManager::UpdateStars)
        .op("ToggleMenuButtons", &MenuManager::ToggleMenuButtons)
        .op("MoveScoreTextHorizontal", &MenuManager::MoveScoreTextHorizontal);
}

MenuManager& MenuManager::OfCanvas() { return Find::Require("Canvas").Require<MenuManager>(); }

// Tells whether something lies over the play: a finished mini-game, the win screen or an open
// popup. A scene without "PopUps" counts as clear once the first two are ruled out.
bool MenuManager::PlayCovered() const {
    if (GlobalVariables::miniGameIsOver) return true;
    if (const Transform* win = transform().Find("WinHolder"); win && win->gameObject().activeInHierarchy()) return true;
    const Transform* holder = transform().Find("PopUps");
    if (!holder) return false;
    for (const auto& popup : holder->children()) {
        // Both tests are needed. A popup that is closing stays active for a while after IsOpen has
        // turned false, and it no longer counts as covering the play.
        const Menu* menu = popup->GetComponent<Menu>();
        if (menu && popup->activeInHierarchy() && menu->IsOpen()) return true;
    }
    return false;
}

// The handle is kept so that ReopenCarouselAfterWrap can stop a prompt that is still waiting.
void MenuManager::ShowRatePopUpWhenClear() { ratePrompt_ = StartRoutine(RatePopUpWhenClear()); }

Routine MenuManager::RatePopUpWhenClear() {
    // A frame on, every panel of the scene has started and the daily reward is on its way in.
    co_await NextFrame{};
    // Empty references in the list do not hold the prompt back, and with an empty list it appears
    // right after the first frame.
    co_await WaitUntil([this] {
        return std::none_of(ratePopUpWaitsFor.begin(), ratePopUpWaitsFor.end(),
                            [](const Ref<SceneObject>& panel) { return panel && panel->activeInHierarchy(); });
    });
    ShowPopUpMenu(ratePopUp.get());
    Log::Info("Rate Shown");
}

Menu* MenuManager::currentMenuForTests() const { return currentMenu.get(); }
Menu* MenuManager::currentPopUpMenuForTests() const { return currentPopUpMenu.get(); }

// ---- creation and start ----

void MenuManager::Awake() {
    // May stay empty in a scene without corner buttons: MenuButtonsOpen then answers false, while
    // ToggleMenuButtons throws.
    menuButtons = Ref<SceneObject>(Find::Object("Canvas/MenuButtons"));
    Input::SetMultiTouchEnabled(false);
    for (size_t i = 0; i < disabledObjects.size(); ++i) {
        SceneObject* o = disabledObjects[i].get();
        // An empty slot stops the loop with its index in the message, so the objects after it are
        // not switched off.
        if (!o) throw SceneError("disabledObjects[" + std::to_string(i) + "] of the menu manager names no object");
        o->SetActive(false);
    }
}

void MenuManager::Start() {
    Log::Info(std::to_string(Clock::Now().Ticks()));
    // Must come before the banner shift and the carousel step below, which both walk this holder,
    // as the back key does later.
    popups = Ref<SceneObject>(&Find::Require("Canvas/PopUps"));
    GlobalVariables::miniGameIsOver = false;
    // The two layouts exclude each other: with ads removed the listed elements get a top offset of
    // -75, otherwise the popups' contents move down by 50.
    if (GlobalVariables::removeAds && !responsiveUI.empty()) UpdateUI(75);
    if (!GlobalVariables::removeAds) ShiftPopUpsForBanner();
    if (ActiveSceneIs("MainScene")) {
        SoundManager::Instance().Play_MenuMusic();
        // The pause flag and the time scale are not tied to one scene, so a pause left over from a
        // mini-game is lifted here.
        UnpauseGame();
        // Has to run before the carousel is reopened, because that step cancels the rate prompt
        // this one may have started.
        Rate::DecideAtMainSceneStart(*this);
        if (GlobalVariables::loadingMainFromLast) ReopenCarouselAfterWrap();
    }
}

void MenuManager::ShiftPopUpsForBanner() {
    for (auto& popup : popups->transform().children()) {
        // Relies on every popup having a second child whose first child is the content. The shift
        // is relative, so running it twice in a scene would move the contents by 100.
        Transform& content = popup->transform().GetChild(1).GetChild(0);
        content.SetAnchoredPosition(content.anchoredPosition() + Vec2{0, -50});
    }
}

void MenuManager::ReopenCarouselAfterWrap() {
    // Only the carousel shows: a rate prompt that was due does not follow it.
    StopRoutine(ratePrompt_);
    // Works on its own copy of the child list, from last to first.
    std::vector<std::shared_ptr<SceneObject>> children = popups->transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->activeInHierarchy()) ClosePopUpMenu(it->get());
    ShowMenu(&popups->transform().Require("ScrollRect").gameObject());
    // Used up here, so the next start of the main scene is an ordinary one again.
    GlobalVariables::loadingMainFromLast = false;
}

void MenuManager::Update() {
    if (!Input::backKeyDown()) return;
    // A parental gate or the parents' corner showing on top takes the back key: it closes and
    // nothing else happens.
    if (ParentalGate::DismissCurrent() || ParentsCorner::CloseShowing()) return;
    HandleBackKey();
}

// ---- scene loading ----

namespace {
// Both loads refuse an empty name and report a load that cannot start; the current scene stays.
void TryLoad(const std::string& levelName, void (*start)(const std::string&)) {
    // An empty name is only logged, so a button without a level does nothing more.
    if (levelName.empty()) {
        Log::Info("Can't load scene: Level name to set");
        return;
    }
    // Catches what the load call throws before it returns. LoadSceneWithDelay, ReloadScene and
    // LoadNextScene call SceneManager directly, so an exception there goes on to whoever runs
    // them.
    try {
        start(levelName);
    } catch (const std::exception& e) {
        Log::Error(std::string("Can't load scene: ") + e.what());
    }
}
}  // namespace

void MenuManager::LoadScene(std::string levelName) {
    // SceneManager::LoadScene also takes a build index. The lambda settles on the version with a
    // name and, having no captures, converts to the plain function pointer TryLoad expects.
    TryLoad(levelName, [](const std::string& name) { SceneManager::LoadScene(name); });
}

void MenuManager::LoadSceneAsync(std::string levelName) {
    TryLoad(levelName, [](const std::string& name) { SceneManager::LoadSceneAsync(name); });
}

// The name is taken by value because the routine goes on after its caller has returned; a
// reference could be dangling by then.
Routine MenuManager::LoadSceneWithDelay(std::string levelName) {
    co_await WaitForSeconds(1.0);
    SceneManager::LoadScene(levelName);
}

void MenuManager::ReloadScene() {
    // Pause state would otherwise carry over into the reloaded scene, which would start with time
    // standing still.
    UnpauseGame();
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
}

void MenuManager::LoadNextScene() {
    int index = SceneManager::GetActiveScene().buildIndex();
    // Build index 7 is the end of the sequence and wraps to index 2. The flag makes the next start
    // of MainScene open the carousel; from any other index the following scene loads.
    if (index == 7) {
        SceneManager::LoadScene(2);
        GlobalVariables::loadingMainFromLast = true;
    } else {
        SceneManager::LoadScene(index + 1);
    }
}

void MenuManager::AppQuit() { Engine::RequestQuit(); }

// ---- menus and popups ----

void MenuManager::ShowMenu(SceneObject* menu) {
    // The menu shown before is told to close but stays active. This happens ahead of the null
    // test, so a missing new menu still closes the old one before the error.
    if (currentMenu) currentMenu->SetIsOpen(false);
    if (!menu) throw SceneError("ShowMenu was given no menu");
    menu->SetActive(true);
    currentMenu = Ref<Menu>(&menu->Require<Menu>());
    currentMenu->SetIsOpen(true);
}

// Hides the panel in the same call, so its close animation gets no time to play; ClosePopUpMenu is
// the one that waits. A null menu is ignored.
void MenuManager::CloseMenu(SceneObject* menu) {
    if (!menu) return;
    menu->Require<Menu>().SetIsOpen(false);
    menu->SetActive(false);
}

// Does not close a popup that is already open. currentPopUpMenu refers just to the newest one, and
// several can be active together, which is why the back key searches the children instead.
void MenuManager::ShowPopUpMenu(SceneObject* menu) {
    if (!menu) throw SceneError("ShowPopUpMenu was given no popup");
    menu->SetActive(true);
    currentPopUpMenu = Ref<Menu>(&menu->Require<Menu>());
    currentPopUpMenu->SetIsOpen(true);
}

void MenuManager::ClosePopUpMenu(SceneObject* menu) {
    // A missing popup fails inside the routine, so the caller's remaining steps still run.
    StartRoutine(HidePopUp(Ref<SceneObject>(menu)));
}

Routine MenuManager::HidePopUp(Ref<SceneObject> menu) {
    if (!menu) throw SceneError("HidePopUp was given no popup");
    // Held as a reference object because the panel may be destroyed during the wait; both
    // references are tested again afterwards.
    const Ref<Menu> panel(&menu->Require<Menu>());
    panel->SetIsOpen(false);
    // Remembers which closing this is. If the count is 5 now and the popup is opened again during
    // the wait, it reads 6 afterwards and the popup stays active.
    const unsigned closing = panel->openingsAndClosings();
    // Gives the close animation time to play. The wait follows the game's time scale, so a popup
    // closed while time stands still is hidden only after time runs again.
    co_await WaitForSeconds(1.2);
    // Opened again (or closed once more) meanwhile: the newer word decides.
    if (menu && panel && panel->openingsAndClosings() == closing) menu->SetActive(false);
}

void MenuManager::EnableObject(SceneObject* go) {
    if (go && !go->activeSelf()) go->SetActive(true);
}

void MenuManager::DisableObject(SceneObject* go) {
    if (go && go->activeSelf()) go->SetActive(false);
}

void MenuManager::ToggleObject(SceneObject* go) {
    if (!go) throw SceneError("ToggleObject was given no object");
    // Looks at the whole hierarchy, not at the object's own switch: an object under an inactive
    // parent counts as off and is switched on.
    go->SetActive(!go->activeInHierarchy());
}

// ---- messages and dialogs ----

SceneObject& MenuManager::Below(std::string_view path) const { return transform().Require(path).gameObject(); }

void MenuManager::SetLabel(std::string_view path, std::string text) const { Below(path).Require<Text>().text = std::move(text); }

void MenuManager::ShowMessage(std::string message) { Log::Info(message); }

void MenuManager::ShowPopUpMessage(std::string messageTitleText, std::string messageText) {
    SceneObject& popup = Below("PopUps/PopUpMessage");
    Log::Info("ShowPopUpMessage was called " + popup.name());
    // The texts are written before the popup opens, so it does not appear with the words of an
    // earlier message.
    SetLabel(kMessageHeader, std::move(messageTitleText));
    SetLabel(kMessageBody, std::move(messageText));
    ShowPopUpMenu(&popup);
}

// Changes the title without opening the popup. ShowPopUpMessageCustomMessageText is the one that
// opens it, so a caller using the pair sets the title first.
void MenuManager::ShowPopUpMessageTitleText(std::string messageTitleText) {
    SetLabel(kMessageHeader, std::move(messageTitleText));
}

void MenuManager::ShowPopUpMessageCustomMessageText(std::string messageText) {
    SetLabel(kMessageBody, std::move(messageText));
    ShowPopUpMenu(&Below("PopUps/PopUpMessage"));
}

// Fills the dialog's own labels, which are separate from those of the message popup. Closing this
// popup with the back key leads to the main scene.
void MenuManager::ShowPopUpDialog(std::string dialogTitleText, std::string dialogMessageText) {
    SetLabel(kDialogHeader, std::move(dialogTitleText));
    SetLabel(kDialogBody, std::move(dialogMessageText));
    ShowPopUpMenu(&Below("PopUps/PopUpDialog"));
}

// The dialog's own title and text setters write into the message popup, as the message ones do.
void MenuManager::ShowPopUpDialogTitleText(std::string dialogTitleText) {
    ShowPopUpMessageTitleText(std::move(dialogTitleText));
}

void MenuManager::ShowPopUpDialogCustomMessageText(std::string dialogMessageText) {
    ShowPopUpMessageCustomMessageText(std::move(dialogMessageText));
}

void MenuManager::Test() { Invoke("Test2", 1.4f); }

void MenuManager::Test2() { ShowPopUpMessage(N_("Game Over"), N_("You got it right, go back to main menu")); }

// ---- pause and the back key ----

void MenuManager::SetFruitSlicingEnabled(bool enabled) {
    // Other scenes have no slicing to switch, so the call ends here for them.
    if (!ActiveSceneIs("MiniGameFruitSlice")) return;
    // The corner menu also holds the play of a fruit scene made without the slicing (a test's).
    SceneObject* controller = Find::Object("FruitSliceController");
    // A missing controller is accepted, but a controller object without the component is an error.
    if (controller) RequireByTypeName(*controller, "FruitSliceManager").SetEnabled(enabled);
}

// Every pause, by the pause button or the back key, comes here: the mini-game's play clock stands
// still with the game.
void MenuManager::HoldPlayClock(bool held) {
    // Scenes without a mini-game manager are passed over quietly, so pausing works there too. The
    // handler names must match those the component has registered.
    SceneObject* holder = Find::Object("MiniGameManager");
    Component* manager = holder ? holder->GetComponentByTypeName("MiniGameManager") : nullptr;
    if (manager) manager->Call(held ? "PauseMeasureTime" : "ResumeMeasureTime");
}

// The one place where the four parts of a pause change together; PauseGame, UnpauseGame and
// ToggleMenuButtons all use it. Setting only some of them would leave, for example, the play clock
// running under a stopped game.
void MenuManager::HoldPlay(bool held) {
    gamePaused = held;
    Time::SetTimeScale(held ? 0 : 1);
    SetFruitSlicingEnabled(!held);
    HoldPlayClock(held);
}

void MenuManager::PauseGame() {
    // Comes first on purpose or not, the order matters: if no pause popup is set, this throws
    // before time is stopped.
    ShowPopUpMenu(pausePopUp.get());
    HoldPlay(true);
}

// Can be called when nothing is paused, as Start does in the main scene; the state simply ends up
// as running.
void MenuManager::UnpauseGame() {
    ClosePopUpMenu(pausePopUp.get());
    // Play never runs on under the corner menu: it closes with the pause.
    if (MenuButtonsOpen()) ToggleMenuButtons();
    HoldPlay(false);
}

// Acts on the last active child of the popup holder, if there is one. Without an open popup the
// key leaves the main scene, ends a finished mini-game or toggles the pause.
void MenuManager::HandleBackKey() {
    SceneObject* open = nullptr;
    const auto& children = popups->transform().children();
    for (auto it = children.rbegin(); it != children.rend() && !open; ++it)
        if ((*it)->activeInHierarchy()) open = it->get();

    if (open) {
        // The popup remains active during its delayed hide, so its name and the checks below still
        // refer to the one just closed.
        ClosePopUpMenu(open);
        if (open->name() == "PopUpDialog") {
            LoadScene("MainScene");
        } else if (open->name() == "ScrollRect") {
            // The carousel menu hides at once and nothing else happens.
            DisableObject(open);
            Log::Info("Exit");
            return;
        } else if (ActiveSceneIs("MiniGameFoodCollecting")) {
            // Closing a popup in this mini-game also counts as the tap that starts play.
            RequireByTypeName(Find::Require("MiniGameManager"), "MiniGameManager").Call("TapScreenToStart");
        }
        // Covers the pause popup as well as any other popup closed during a pause: play resumes in
        // both cases.
        if (gamePaused) UnpauseGame();
    } else {
        Log::Info("interstitial/vieo scene name" + SceneManager::GetActiveScene().name());
        // The quit takes effect at the end of the frame; the steps below still run.
        if (ActiveSceneIs("MainScene")) Engine::RequestQuit();
        // A finished mini-game goes back to the main scene and is not paused; the pause toggles
        // only while a game is still on.
        if (GlobalVariables::miniGameIsOver) LoadScene("MainScene");
        else if (!gamePaused) PauseGame();
        else UnpauseGame();
    }
    Log::Info("Exit");
}

// ---- banner layout, sound, advertising, addresses ----

void MenuManager::UpdateUI(float moveUp) {
    for (size_t i = 0; i < responsiveUI.size(); ++i) {
        SceneObject* o = responsiveUI[i].get();
        if (!o) throw SceneError("responsiveUI[" + std::to_string(i) + "] of the menu manager names no object");
        // Sets the offset outright and does not add to it, so repeated calls do not pile up. The
        // horizontal part becomes 0 whatever it was.
        o->transform().SetOffsetMax({0, -moveUp});
    }
}

// These two do nothing when called; they remain registered in Describe under their names.
void MenuManager::ActionButtonClick(int) {}
void MenuManager::BuyInApp() {}

void MenuManager::Play_ButtonClick() { SoundManager::Instance().Play_ButtonClick(); }

void MenuManager::openinter() { Ads().ShowInterstitial(); }

void MenuManager::openrewarded() {
    // The video may end after this scene is gone: then nobody hears it.
    Ref<MenuManager> self(this);
    Ads().ShowRewardedVideo([self](bool completed, std::string advertiser) {
        if (MenuManager* m = self.get()) m->CompleteMethod(completed, std::move(advertiser));
    });
}

// Only logs the outcome, so a completed video and one broken off have the same effect here.
void MenuManager::CompleteMethod(bool completed, std::string advertiser) {
    Log::Info("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
}

void MenuManager::Openstorelink() { OpenAddress(storeLink); }

void MenuManager::openad(std::string link) { OpenAddress(link); }

// ---- win screen, stars, delayed dialog, in-game menu buttons ----

void MenuManager::DisplayWinScreen(std::string textToDisplay, float delay) {
    StartRoutine(WinScreenCoroutine(std::move(textToDisplay), delay));
}

// Both parameters are held by value, since the routine outlives the call that started it.
Routine MenuManager::WinScreenCoroutine(std::string textToDisplay, float delay) {
    co_await WaitForSeconds(delay);
    // Written while the win screen may still be hidden, so it opens with the right words. If it is
    // already showing, only the text changes.
    SetLabel(kWinText, textToDisplay);
    SceneObject& winHolder = Below("WinHolder");
    if (!winHolder.activeInHierarchy()) winHolder.SetActive(true);
}

void MenuManager::ShowPopUpDialogWithDelay(std::string title, std::string text, float delay) {
    StartRoutine(DelayedDialogCoroutine(std::move(title), std::move(text), delay));
}

// The popup and its labels are looked up after the wait, so the dialog's text stays untouched
// until the moment it opens.
Routine MenuManager::DelayedDialogCoroutine(std::string title, std::string text, float delay) {
    co_await WaitForSeconds(delay);
    ShowPopUpDialog(title, text);
}

void MenuManager::LightStar(SceneObject* star) {
    if (!star) throw SceneError("the menu manager's star2 or star3 is not set");
    // A star needs at least three children: the pictures of the second and third are switched on,
    // and the first is left as it is.
    for (int i : {1, 2}) star->transform().GetChild(i).gameObject().Require<Image>().SetEnabled(true);
}

// The count goes to AnimationEvents first, where it limits the star sounds. Three lights star2 and
// star3, two lights star2 alone, and any other number lights nothing here.
void MenuManager::UpdateStars(int numOfStars) {
    AnimationEvents::starsToPlay = numOfStars;
    if (numOfStars == 3) {
        LightStar(star2.get());
        LightStar(star3.get());
    } else if (numOfStars == 2) {
        LightStar(star2.get());
    }
}

bool MenuManager::MenuButtonsOpen() const {
    SceneObject* group = menuButtons.get();
    // The activity test comes before the animator is asked, so a hidden group counts as closed.
    return group && group->activeInHierarchy() && group->Require<Animator>().GetCurrentStateName(0) == "MenuButtonsOpen";
}

void MenuManager::ToggleMenuButtons() {
    SceneObject* group = menuButtons.get();
    if (!group) throw SceneError("there is no \"Canvas/MenuButtons\" for the menu button");
    Animator& animator = group->Require<Animator>();
    // Decided only by the state playing at the moment of the tap.
    const bool open = animator.GetCurrentStateName(0) == "MenuButtonsOpen";
    // Opening moves the score by -170 after 0.1 seconds, closing by 170 after 0.3. An earlier move
    // is not stopped, so in a quick open and close both run and cancel out.
    currentCoroutine = open ? StartRoutine(MoveScoreTextHorizontal(170, 0.3f)) : StartRoutine(MoveScoreTextHorizontal(-170, 0.1f));
    animator.SetTrigger(open ? "CloseMenu" : "OpenMenu");
    // The variable open holds the state before the tap, so the first picture shows once the menu
    // is closed and the second once it is open. The lookup relies on the order of the children.
    Transform& button = group->transform().GetChild(1).Require("ButtonMenu");
    button.GetChild(0).gameObject().Require<Image>().SetEnabled(open);
    button.GetChild(1).gameObject().Require<Image>().SetEnabled(!open);
    // The open menu (replay, home) holds the play as the pause button does, without its popup.
    HoldPlay(!open);
    // The shield is optional. It is active exactly while the menu is open.
    if (SceneObject* shield = menuButtonsShield.get()) shield->SetActive(!open);
}

Routine MenuManager::MoveScoreTextHorizontal(float f, float delay) {
    // Real time: the play stands still while the menu is open.
    co_await WaitForSecondsRealtime(delay);
    // In scenes other than these two the routine waits and then moves nothing.
    if (ActiveSceneIs("MiniGameFruitSlice")) {
        ShiftScoreRect("Canvas/TimeScore/Score", f, {185, 75});
    }
    if (ActiveSceneIs("MiniGameFoodCollecting")) {
        ShiftScoreRect("Canvas/TimerLifeBg/ScoreBG", f, {150, 60});
        ShiftScoreRect("Canvas/TimerLifeBg/Score", f, {150, 60});
    }
}

}  // namespace md
