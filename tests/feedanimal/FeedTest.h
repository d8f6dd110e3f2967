// SPDX-License-Identifier: MIT
#pragma once
// The feeding scene as the game ships it, opened for behaviour tests: the real scene file with a
// fixed random seed and, unless a test wants the tutorial, the tutorial marked as seen. Helpers
// press and release a finger over the scene's world buttons, start the game and feed the penguin.

#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/ui/Text.h"
#include "games/feedanimal/ButtonsScript.h"
#include "games/feedanimal/CanvasInPenguins.h"
#include "games/feedanimal/FeedThePenguinScript.h"
#include "games/feedanimal/Timer.h"
#include "tests/shell/GameTest.h"

namespace md::test {

class FeedTest : public GameTest {
protected:
    static constexpr const char* kScene = "MiniGameFoodCollecting";

    void SetUp() override {
        GameTest::SetUp();
        ButtonsScript::playerScore = 0;
        DefineSceneFromFile(kScene);
    }

    // Opens the scene; with the tutorial seen the tap-to-start prompt waits.
    void OpenFeeding(unsigned seed = 1, bool tutorialSeen = true) {
        if (tutorialSeen) Prefs::SetInt("FoodCollectingTut", 1);
        Random::Seed(seed);
        Open(kScene);
    }
    // The tap on the prompt, and the loading gate opening.
    void StartPlaying() {
        Tap("Canvas/PopUps/TapScreenToStart");
        Seconds(1.0f);
    }

    static FeedThePenguinScript& Game() { return Object("Main Camera").Require<FeedThePenguinScript>(); }
    static ButtonsScript& Buttons() { return *ButtonsScript::Instance(); }
    static Timer& Countdown() { return Object("Timer").Require<Timer>(); }
    static MiniGameManager& Manager() { return *MiniGameManager::Instance(); }
    static std::string Label(std::string_view path) { return Object(path).Require<Text>().text; }

    static std::string HeadKey() { return FeedThePenguinScript::KeyOf(Game().foodList.front()->name()); }
    static SceneObject& FoodButton(const std::string& key) { return Object("FoodButtons/" + key + "FoodButton"); }
    static std::string OtherKey(const std::string& key) { return key == "Fish" ? "Shrimp" : "Fish"; }

    // A world object as the finger sees it.
    static Vec2 ScreenOf(SceneObject& o) { return Camera::main()->WorldToScreenPoint(o.transform().position()).xy(); }
    static void Press(Vec2 at) {
        Input::QueuePointer(Input::PointerAction::Down, at);
        Frames(1);
    }
    static void Release(Vec2 at) {
        Input::QueuePointer(Input::PointerAction::Up, at);
        Frames(1);
    }
    static void TapObject(SceneObject& o) {
        Press(ScreenOf(o));
        Release(ScreenOf(o));
    }
    // Taps the button of the food at the head of the belt and waits while the penguin eats.
    void FeedRight() {
        TapObject(FoodButton(HeadKey()));
        Seconds(0.6f);
    }

    // A world button of the handler's kind, on the left of the belt, above the food buttons.
    static SceneObject& MakeButton(const std::string& name, bool active = true) {
        SceneObject& b = SceneObject::Create(name);
        b.SetTag("Button");
        b.transform().SetPosition({0.5f, -1.4f, 0});
        b.AddComponent<BoxCollider3D>().SetSize({1, 1, 1});
        b.SetActive(active);
        return b;
    }
    // A call of this game's components that failed is logged as "Type.Call on \"path\": ...".
    static bool GameFaultLogged() {
        for (const char* type : {"FeedThePenguinScript.", "ButtonsScript.", "CanvasInPenguins.", "Timer.", "MenuManager_FTA."})
            if (Log::CapturedContaining(type)) return true;
        return false;
    }
    static std::vector<float> FoodXs() {
        std::vector<float> xs;
        for (auto& f : Game().foodList) xs.push_back(f->transform().position().x);
        return xs;
    }
};

}  // namespace md::test
