// SPDX-License-Identifier: MIT
#include "games/fruitslice/FruitSpawner.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "games/fruitslice/TemplateCopy.h"

namespace md {

namespace {

// In the reference view (10 units tall, 16:9, y from -5 to 5) fruit are thrown from y = -6, just
// below its bottom edge, and from up to 6 units beside the middle, most of its width.
constexpr float kBelowView = 1.0f;
constexpr float kSpawnHalfWidth = 6.0f;
// The sideways part of the throw.
constexpr float kSideways = 0.1f;
constexpr float kBombSpread = 50.0f;
// How much earlier or later than the base delay the next one may come.
constexpr float kFruitJitterEarly = -0.6f, kFruitJitterLate = 0.2f;
constexpr float kBombJitterEarly = -1.0f, kBombJitterLate = 2.0f;

float Now() { return static_cast<float>(Time::time()); }

// The view the camera shows, against the reference one. Every window shape sees the same game:
// fruit rise from just below the view's bottom edge, from across the same share of its width, and
// reach the same share of its height, drifting sideways by the same share of its width.
struct ThrowingView {
    Vec2 bottomCentre{0, -5};
    float taller = 1, wider = 1;  // than the reference view
};

ThrowingView ViewOf(const Camera* camera) {
    if (!camera) return {};
    const float referenceHeight = camera->orthographicSize * 2;
    const Vec2 centre = camera->transform().position().xy();
    return {{centre.x, centre.y - camera->viewHeight() / 2}, camera->viewHeight() / referenceHeight,
            camera->viewWidth() / (referenceHeight * Camera::kReferenceAspect)};
}

// How much harder than in the reference view `body` is thrown upwards by `force` in a view that
// many times as tall, so that its highest point lies as far up the view's height. The force acts
// for one physics step; the height a throw climbs grows with the square of its speed, and it
// starts kBelowView under the bottom edge in every view.
float UpwardsScale(float force, const RigidBody2D& body, float taller) {
    const float pull = -Physics2D::gravity().y * body.gravityScale();
    if (taller <= 1 || pull <= 0 || body.mass() <= 0) return 1;
    const float speed = force * Time::fixedDeltaTime() / body.mass();
    const float climb = speed * speed / (2 * pull);
    if (climb <= kBelowView) return 1;  // it never shows, in any view
    return std::sqrt(taller - (taller - 1) * kBelowView / climb);
}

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
    const ThrowingView view = ViewOf(Camera::main());
    const float halfWidth = kSpawnHalfWidth * view.wider;
    transform().SetPosition({view.bottomCentre.x + Random::Range(-halfWidth, halfWidth), view.bottomCentre.y - kBelowView, 0});
}

void FruitSpawner::Throw(const Ref<SceneObject>& original, float spread, const char* what) {
    SceneObject& thrown = CopyTemplate(original, transform().position(), what);
    const float r = Random::Range(-kSideways, kSideways);
    const float s = Random::Range(-spread, spread);
    const float force = fruitSpeed + s;
    RigidBody2D& body = thrown.Require<RigidBody2D>();
    // A longer flight would drift further: the sideways part shrinks as much as the throw grows.
    const ThrowingView view = ViewOf(Camera::main());
    const float upwards = UpwardsScale(force, body, view.taller);
    body.AddForce(Vec2{r * view.wider / upwards, upwards} * force);
}

}  // namespace md
