// SPDX-License-Identifier: MIT
#pragma once
// A small fruit slice scene built in code on the shared mini-game canvas: the controller with its
// finger trail, a stopwatch, a spawner whose templates are one apple and one bomb, the trigger
// zone below the screen, and helpers to hold a finger on a world point.

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Trail.h"
#include "engine/ui/Text.h"
#include "games/fruitslice/EffectLifetime.h"
#include "games/fruitslice/FruitDestroyer.h"
#include "games/fruitslice/FruitSliceManager.h"
#include "games/fruitslice/FruitSpawner.h"
#include "games/fruitslice/StopwatchScript.h"
#include "games/fruitslice/slicer/SlicedSprite.h"
#include "tests/shell/GameTest.h"

namespace md::test {

// Copied by value into the scene's build function, so a test changes only the fields it cares
// about and the rest keep these defaults.
struct FruitSliceSettings {
    float startingTime = 60.5f;
    bool countdown = true;
    // Long enough by default that nothing is thrown unless a test asks for it.
    float fruitSpawnDelay = 1000;
    float bombSpawnDelay = 1000;
};

// Fixture for tests that drive the scene by hand. A test calls OpenFruitSlice, usually then
// StartPlaying, and after that places objects or moves the finger and reads labels and components
// back. The accessors look objects up by path on each call, so the paths must match the names
// given in Build.
class FruitSliceScene : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Gravity, the score and the stopwatch flags are static and outlive a scene, so they are
        // reset here; otherwise one test's final score or stopped clock would carry over into the
        // next test in the same process.
        Physics2D::SetGravity({0, -9.81f});
        FruitSliceManager::score = 0;
        StopwatchScript::stopTimer = false;
        StopwatchScript::finishTime = 0;
    }

    // Defines the scene "MiniGameFruitSlice" (or another name) and opens it.
    void OpenFruitSlice(FruitSliceSettings settings = {}, const std::string& name = "MiniGameFruitSlice") {
        // The settings are captured by value because the build function is handed over and may run
        // after this call's own parameter is gone.
        DefineScene(name, [settings] { Build(settings); });
        Open(name);
    }
    // The tap-to-start or tutorial button: the menu manager unpauses the game.
    static void StartPlaying() {
        MenuManager::OfCanvas().UnpauseGame();
        // One frame runs so that components have updated once in the unpaused game before the test
        // looks at them.
        Frames(1);
    }

    static FruitSliceManager& Controller() { return Object("FruitSliceController").Require<FruitSliceManager>(); }
    static FruitSpawner& Spawner() { return Object("FruitSpawner").Require<FruitSpawner>(); }
    static StopwatchScript& Stopwatch() { return Object("Stopwatch").Require<StopwatchScript>(); }
    static std::string TimerLabel() { return Object("Canvas/TimeScore/TimerText").Require<Text>().text; }
    static std::string ScoreLabel() { return Object("Canvas/TimeScore/Score").Require<Text>().text; }
    static std::string TextOf(std::string_view path) { return Object(path).Require<Text>().text; }

    // A copy of a template thrown into play at a world point, at rest.
    static SceneObject& Place(const std::string& templateName, Vec2 at) {
        // Only the parent "Templates" is switched off, not the template itself, so a copy made at
        // the root is active at once.
        SceneObject& copy = Instantiate(Object("Templates/" + templateName));
        copy.transform().SetPosition({at.x, at.y, 0});
        // Without this the copy would fall while the test runs frames, and would no longer be at
        // the point the finger aims for.
        copy.Require<RigidBody2D>().SetGravityScale(0);
        return copy;
    }
    // Goes through the main camera, so a scene must be open before any finger helper is used.
    static Vec2 ScreenOf(Vec2 world) { return Camera::main()->WorldToScreenPoint(world); }
    static void FingerDown(Vec2 world) {
        // The event is queued first and then one frame runs to take it in, so a Down and the Move
        // after it land in separate frames.
        Input::QueuePointer(Input::PointerAction::Down, ScreenOf(world));
        Frames(1);
    }
    static void FingerMove(Vec2 world) {
        Input::QueuePointer(Input::PointerAction::Move, ScreenOf(world));
        Frames(1);
    }
    static void FingerUp() {
        // Lifts at the last pointer position, so letting go adds no movement of its own.
        Input::QueuePointer(Input::PointerAction::Up, Input::pointerPosition());
        Frames(1);
    }
    // Objects in play of that name: copies, pieces and effects are made at the root.
    static int CountNamed(const std::string& name) {
        // Only roots are looked at, so the templates under "Templates" are not counted, and an
        // object already marked destroyed is left out even if it is still listed.
        int n = 0;
        for (const auto& root : SceneManager::GetActiveScene().roots())
            n += root->name() == name && root->activeInHierarchy() && !root->destroyed();
        return n;
    }

private:
    // Builds the bomb as well as the apple: the two share body and collider and differ only in
    // name, picture and tag.
    static SceneObject& Fruit(Transform& parent, const std::string& name, const char* picture, const char* tag) {
        SceneObject& o = SceneObject::Create(name, parent);
        o.SetTag(tag);
        o.transform().SetLocalScale({1.6f, 1.6f, 1});
        o.AddComponent<SpriteRenderer>().sprite = SpriteLibrary::Find(picture);
        o.AddComponent<RigidBody2D>().SetMass(8);
        o.AddComponent<CircleCollider2D>().SetRadius(0.56f);
        return o;
    }
    static SceneObject& Effect(Transform& parent, const std::string& name) {
        SceneObject& o = SceneObject::Create(name, parent);
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.loop = false;
        ps.duration = 0.2f;
        // With a rate of 0, the burst is the only source of particles. They are emitted within 0.2
        // s and live 0.5 s, so the effect is over by 0.7 s.
        ps.burstCount = 10;
        ps.rateOverTime = 0;
        ps.startLifetime = 0.5f;
        o.AddComponent<EffectLifetime>();
        return o;
    }

    // The order matters: the canvas and templates must exist before the Find::Require calls below
    // look up popups, apple and bomb by path.
    static void Build(const FruitSliceSettings& settings) {
        EnsurePersistentObjects();
        MainCamera();
        SceneObject& canvas = FromTemplate("MiniGameCanvas");

        SceneObject& panel = SceneObject::Create("TimeScore", canvas.transform());
        panel.transform().EnsureRect();
        SceneObject& score = SceneObject::Create("Score", panel.transform());
        score.transform().EnsureRect();
        auto& scoreText = score.AddComponent<Text>();
        SceneObject& timer = SceneObject::Create("TimerText", panel.transform());
        timer.transform().EnsureRect();
        auto& timerText = timer.AddComponent<Text>();

        SceneObject& templates = SceneObject::Create("Templates");
        // Switched off before it gets children, so the templates are inactive from the moment they
        // are made and never take part in play.
        templates.SetActive(false);
        Fruit(templates.transform(), "Apple", "apple", "Fruits");
        Fruit(templates.transform(), "Bomb", "bomb", "Bomb");
        SceneObject& splash = Effect(templates.transform(), "Splash");
        SceneObject& explosion = Effect(templates.transform(), "Explosion");

        SceneObject& stopwatch = SceneObject::Create("Stopwatch");
        auto& watch = stopwatch.AddComponent<StopwatchScript>();
        // The pins are bare objects without a picture, there to give the stopwatch something to
        // refer to.
        watch.longPin = Ref<SceneObject>(&SceneObject::Create("LongPin", stopwatch.transform()));
        watch.shortPin = Ref<SceneObject>(&SceneObject::Create("ShortPin", stopwatch.transform()));
        watch.timerText = Ref<Text>(&timerText);
        watch.speed = 6;
        watch.startingTime = settings.startingTime;
        watch.countdown = settings.countdown;

        SceneObject& controller = SceneObject::Create("FruitSliceController");
        auto& manager = controller.AddComponent<FruitSliceManager>();
        manager.scoreText = Ref<Text>(&scoreText);
        manager.splashObjects = {Ref<SceneObject>(&splash)};
        manager.explosion = Ref<SceneObject>(&explosion);
        manager.tutorial = Ref<SceneObject>(&Find::Require("Canvas/PopUps/PopUpTutorial"));
        manager.tapToStart = Ref<SceneObject>(&Find::Require("Canvas/PopUps/TapScreenToStart"));
        SceneObject::Create("FingerTrail", controller.transform()).AddComponent<Trail>();

        SceneObject& spawnerObject = SceneObject::Create("FruitSpawner");
        auto& spawner = spawnerObject.AddComponent<FruitSpawner>();
        // With a single entry in the list, any fruit the spawner picks is an apple.
        spawner.fruit = {Ref<SceneObject>(&Find::Require("Templates/Apple"))};
        spawner.bombPrefab = Ref<SceneObject>(&Find::Require("Templates/Bomb"));
        spawner.fruitSpeed = 5000;
        spawner.velOffset = 600;
        spawner.fruitSpawnDelay = settings.fruitSpawnDelay;
        spawner.bombSpawnDelay = settings.bombSpawnDelay;

        SceneObject& destroyer = SceneObject::Create("FruitDestroyer");
        destroyer.transform().SetPosition({0, -10, 0});
        auto& zone = destroyer.AddComponent<BoxCollider2D>();
        // Centred on y = -10 and 4 high, the zone covers y from -12 to -8 and x from -30 to 30.
        zone.SetSize({60, 4});
        // As a trigger it reports what enters without blocking it, so falling bodies pass through
        // instead of landing on it.
        zone.SetTrigger(true);
        destroyer.AddComponent<FruitDestroyer>();
    }
};

}  // namespace md::test
