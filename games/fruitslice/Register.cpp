// SPDX-License-Identifier: MIT
#include "games/fruitslice/Register.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/KeyboardFocus.h"
#include "games/fruitslice/EffectLifetime.h"
#include "games/fruitslice/FruitDestroyer.h"
#include "games/fruitslice/FruitSliceManager.h"
#include "games/fruitslice/FruitSliceReactions.h"
#include "games/fruitslice/FruitSpawner.h"
#include "games/fruitslice/SparkleScript.h"
#include "games/fruitslice/StopwatchScript.h"
#include "games/fruitslice/slicer/SpriteCutter.h"

namespace md {
namespace {

// Flying fruit takes the keyboard focus: Enter slices the focused one as a finger's touch would.
// Bombs are left out, so that one-switch play never lands on one.
void FocusableFruit(std::vector<FocusTarget>& targets) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    for (SceneObject* fruit : Find::AllWithTag("Fruits")) {
        const Collider2D* collider = fruit->GetComponent<Collider2D>();
        // Templates parked inactive carry the same tag, so the activity test keeps them out.
        // Objects laid out by a rect, and fruit with no body or no enabled collider, are skipped
        // too.
        if (!fruit->activeInHierarchy() || fruit->transform().hasRect() || !fruit->GetComponent<RigidBody2D>() || !collider ||
            !collider->enabled())
            continue;
        const Bounds2D b = collider->bounds();
        // Both corners go through the camera because the focus target and the test below work in
        // screen coordinates, not world ones.
        const Vec2 lo = camera->WorldToScreenPoint(b.min), hi = camera->WorldToScreenPoint(b.max);
        const Vec2 middle = (lo + hi) * 0.5f;
        // The middle decides, so fruit partly in view still counts: with lo.y = -30 and hi.y = 50
        // the middle is at 10 and it is offered, with -30 and 20 it is at -5 and is skipped.
        if (middle.x < 0 || middle.y < 0 || middle.x > Screen::width() || middle.y > Screen::height()) continue;
        targets.push_back({lo, hi, fruit, {}});
    }
}

}  // namespace

// Besides the component types, this hands over two functions through which the cutter and the
// keyboard focus call back into the game.
void RegisterFruitSliceComponents() {
    auto& r = Registry::Get();
    r.Register<FruitSliceManager>("FruitSliceManager");
    r.Register<FruitSpawner>("FruitSpawner");
    r.Register<FruitDestroyer>("FruitDestroyer");
    r.Register<StopwatchScript>("StopwatchScript");
    r.Register<SparkleScript>("SparkleScript");
    r.Register<EffectLifetime>("EffectLifetime");
    SpriteCutter::SetShatterReaction(ReactToShatter);
    KeyboardFocus::AddSource(FocusableFruit);
}

}  // namespace md
