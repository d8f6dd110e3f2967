// SPDX-License-Identifier: MIT
#pragma once
// Throws fruit and bombs up from below the screen on two independent timers of game time. The
// throws follow the camera's view: from just below its bottom edge, across most of its width, and
// strong enough to reach the same share of its height whatever the window's shape.

#include <vector>

#include "engine/core/Registry.h"

namespace md {

class FruitSpawner : public Component {
public:
    // Set in the scene. Every template carries a 2D rigid body and a collider.
    std::vector<Ref<SceneObject>> fruit;  // tagged "Fruits"
    Ref<SceneObject> bombPrefab;          // tagged "Bomb"
    float fruitSpeed = 0;       // base throwing force; well above 50, or a bomb could go down
    float velOffset = 0;        // random spread of the fruit force, either way
    float fruitSpawnDelay = 1;  // seconds between fruit, roughly
    float bombSpawnDelay = 5;   // seconds between bombs, roughly

    // Game time at which the next fruit / bomb is due.
    float fruitTimer = 0;
    float bombTimer = 0;

    static void Describe(TypeInfo<FruitSpawner>& t);
    void Awake() override;
    void Update() override;

private:
    // A random place just below the bottom of the view.
    void MoveToSpawnPoint();
    // Throws a copy of `original` up from the spawner with a force of (r, 1) times
    // (fruitSpeed + a spread of `spread` either way), r a small sideways share; in a view taller
    // or wider than the reference one, the force's parts grow to match.
    void Throw(const Ref<SceneObject>& original, float spread, const char* what);
};

}  // namespace md
