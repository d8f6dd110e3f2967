// SPDX-License-Identifier: MIT
#pragma once
// The fixture of the game's behaviour tests: scenes built in code and loaded by name, the real
// templates, a silent audio backend that records plays, recorded ads and browser addresses, a
// fresh preference store, and frames driven at 1/60 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/Speech.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/SceneFiles.h"
#include "engine/platform/Ads.h"
#include "engine/platform/App.h"
#include "engine/platform/OpenUrl.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"
#include "menu/AnimationEvents.h"
#include "menu/MenuManager.h"
#include "menu/Rate.h"
#include "minigame/MiniGameManager.h"
#include "shell/GlobalVariables.h"
#include "shell/ParentalGate.h"
#include "shell/SoundManager.h"

namespace md::test {

// Scenes made by code, loaded by name like scene files.
class CodeScenes : public SceneSource {
public:
    std::map<std::string, std::function<void()>> builders;
    Builder Prepare(const std::string& name) override {
        auto it = builders.find(name);
        if (it == builders.end()) throw SceneLoadError("there is no test scene \"" + name + "\"");
        auto build = it->second;
        return [build](Scene&) { build(); };
    }
};

// The mini-game scenes of the game's build list.
inline std::vector<std::string> MiniGameScenes() {
    std::vector<std::string> games;
    for (const std::string& name : ReadBuildList(MD_ASSETS_DIR))
        if (name.starts_with("MiniGame")) games.push_back(name);
    return games;
}

class GameTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // The game's build list ("MainScene" at index 2), then the scenes only tests make.
    static const std::vector<std::string>& BuildList() {
        static const std::vector<std::string> names = [] {
            std::vector<std::string> list = ReadBuildList(MD_ASSETS_DIR);
            for (const char* made : {"MiniGameFoodCollecting", "FeedTheAnimal", "MiniGameTest"})
                if (std::find(list.begin(), list.end(), made) == list.end()) list.push_back(made);
            return list;
        }();
        return names;
    }

    void SetUp() override {
        InstallOnce();
        Engine::Reset();
        Screen::Reset();
        Input::Reset();
        Prefs::ResetInMemory();
        Log::ResetForTests();
        Log::StartCapture();
        Clock::SetStart(*DateTime::ParseIso("2026-05-04T10:00:00"));
        ResetGameState();
        auto backend = std::make_unique<SilentBackend>();
        audio = backend.get();
        SetAudioBackend(std::move(backend));
        auto ads = std::make_unique<RecordingAds>();
        adsCalls = &ads->calls;
        SetAds(std::move(ads));
        auto browser = std::make_unique<RecordingBrowser>();
        opened = &browser->opened;
        SetBrowser(std::move(browser));
        files = std::make_unique<SceneFiles>(MD_ASSETS_DIR);
        SceneFiles::SetCurrent(files.get());
        SceneManager::SetSource(&scenes);
        SceneManager::SetBuildList(BuildList());
    }

    void TearDown() override {
        Engine::Reset();
        SceneManager::SetSource(nullptr);
        SceneFiles::SetCurrent(nullptr);
        SetAudioBackend(nullptr);
        Log::ResetForTests();
    }

    // The process-wide values of a fresh start.
    static void ResetGameState() {
        GlobalVariables::ResetForTests();
        SoundManager::ResetForTests();
        Speech::ResetForTests();
        MiniGameManager::ResetForTests();
        MenuManager::gamePaused = false;
        AnimationEvents::starsPlayed = 0;
        AnimationEvents::starsToPlay = 0;
        Rate::appStartedNumber = 0;
        Rate::alreadyRated = 0;
        ParentalGate::ResetForTests();
        KeyboardFocus::Reset();
        PointerDispatch::SetPressAreaScale(1);
    }

    // Defines the scene `name` by the code that fills it.
    void DefineScene(const std::string& name, std::function<void()> build) { scenes.builders[name] = std::move(build); }
    // Defines the scene `name` by its real scene file, with the objects a normal start keeps.
    void DefineSceneFromFile(const std::string& name) {
        DefineScene(name, [this, name] {
            EnsurePersistentObjects();
            files->Prepare(name)(SceneManager::GetActiveScene());
        });
    }
    // Loads the scene and runs the frame that swaps it in and the one in which it starts.
    void Open(const std::string& name) {
        SceneManager::LoadScene(name);
        Frames(2);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(kFrame);
    }
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    static void PressBack() {
        Input::QueueBackKey();
        Frames(1);
    }
    static const std::string& ActiveScene() { return SceneManager::GetActiveScene().name(); }

    // Building blocks of test scenes.
    static SceneObject& MainCamera() {
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetLocalPosition({0, 0, -10});
        cam.AddComponent<Camera>();
        return cam;
    }
    // The objects a normal start makes once and keeps: the global flags and the sound manager.
    static void EnsurePersistentObjects() {
        if (!Find::ComponentOfType<SoundManager>()) FromTemplate("PersistentObjects");
    }
    static SceneObject& FromTemplate(const std::string& name, Transform* parent = nullptr) {
        return SceneFiles::Current()->Instantiate(name, parent);
    }
    static SceneObject& Object(std::string_view path) { return Find::Require(path); }
    static bool Active(std::string_view path) { return Find::Require(path).activeInHierarchy(); }
    static Animator& AnimatorOf(std::string_view path) { return Find::Require(path).Require<Animator>(); }

    // Taps the middle of a user-interface object, as a finger would.
    static void Tap(std::string_view path) {
        Vec2 p = ScreenPointOf(Find::Require(path));
        Input::QueuePointer(Input::PointerAction::Down, p);
        Frames(1);
        Input::QueuePointer(Input::PointerAction::Up, p);
        Frames(1);
    }
    static Vec2 ScreenPointOf(SceneObject& o) {
        Transform& t = o.transform();
        Canvas* canvas = CanvasOf(t);
        if (!canvas) throw SceneError("\"" + o.path() + "\" is not on a canvas");
        Vec2 local = t.rectMin() + t.rectSize() * 0.5f;
        Vec3 onCanvas = LocalToCanvas(t).MultiplyPoint(Vec3(local));
        return canvas->CanvasToScreen(onCanvas.xy());
    }

    bool Played(std::string_view clip) const { return audio->WasPlayed(clip); }
    int PlayCount(std::string_view clip) const {
        int n = 0;
        for (auto& p : audio->Played()) n += p.clip == clip;
        return n;
    }

    CodeScenes scenes;
    std::unique_ptr<SceneFiles> files;
    SilentBackend* audio = nullptr;
    std::vector<std::string>* adsCalls = nullptr;
    std::vector<std::string>* opened = nullptr;

private:
    static void InstallOnce() {
        static bool done = false;
        if (done) return;
        done = true;
        RegisterEngineComponents();
        RegisterRenderComponents();
        RegisterUiComponents();
        RegisterAnimComponents();
        RegisterGameComponents();
        UiSystem::Install();
        InstallAnimation();
        InstallAudio();
    }
};

}  // namespace md::test
