#include "games/fruitslice/FruitSpawner.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody2D.h"
#include "games/fruitslice/TemplateCopy.h"

namespace md {

namespace {

// Below the bottom of the view (y = -5), across most of its width.
constexpr float kSpawnHeight = -6.0f;
constexpr float kSpawnHalfWidth = 6.0f;
// The sideways part of the throw.
constexpr float kSideways = 0.1f;
constexpr float kBombSpread = 50.0f;
// How much earlier or later than the base delay the next one may come.
constexpr float kFruitJitterEarly = -0.6f, kFruitJitterLate = 0.2f;
constexpr float kBombJitterEarly = -1.0f, kBombJitterLate = 2.0f;

float Now() { return static_cast<float>(Time::time()); }

}  // namespace

void FruitSpawner::Describe(TypeInfo<FruitSpawner>& t) {
    t.field("fruit", &FruitSpawner::fruit)
        .field("bombPrefab", &FruitSpawner::bombPrefab)
        .field("fruitSpeed", &FruitSpawner::fruitSpeed)
        .field("velOffset", &FruitSpawner::velOffset)
        .field("fruitSpawnDelay", &FruitSpawner::fruitSpawnDelay)
        .field("bombSpawnDelay", &FruitSpawner::bombSpawnDelay);
}

void FruitSpawner::Awake() {
    fruitTimer = Now() + fruitSpawnDelay;
    bombTimer = Now() + bombSpawnDelay;
}

void FruitSpawner::Update() {
    if (fruitTimer < Now()) {
        if (fruit.empty()) throw SceneError("the fruit spawner has no fruit to throw");
        MoveToSpawnPoint();
        const int index = Random::Range(0, static_cast<int>(fruit.size()));
        Throw(fruit[static_cast<size_t>(index)], velOffset, "fruit");
        fruitTimer = Now() + fruitSpawnDelay + Random::Range(kFruitJitterEarly, kFruitJitterLate);
    }
    if (bombTimer < Now()) {
        MoveToSpawnPoint();
        Throw(bombPrefab, kBombSpread, "bomb");
        bombTimer = Now() + bombSpawnDelay + Random::Range(kBombJitterEarly, kBombJitterLate);
    }
}

void FruitSpawner::MoveToSpawnPoint() {
    transform().SetPosition({Random::Range(-kSpawnHalfWidth, kSpawnHalfWidth), kSpawnHeight, 0});
}

void FruitSpawner::Throw(const Ref<SceneObject>& original, float spread, const char* what) {
    SceneObject& thrown = CopyTemplate(original, transform().position(), what);
    const float r = Random::Range(-kSideways, kSideways);
    const float s = Random::Range(-spread, spread);
    const Vec2 force = Vec2{r, 1} * (fruitSpeed + s);
    thrown.Require<RigidBody2D>().AddForce(force);
}

}  // namespace md
