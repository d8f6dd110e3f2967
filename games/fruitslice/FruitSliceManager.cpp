// SPDX-License-Identifier: MIT
#include "games/fruitslice/FruitSliceManager.h"

#include <cmath>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "games/fruitslice/TemplateCopy.h"
#include "games/fruitslice/slicer/SpriteCutter.h"
#include "menu/MenuManager.h"
#include "engine/core/Language.h"

namespace md {

namespace {

constexpr const char* kTutorialKey = "FruitSliceTut";
// A movement of at most this many pixels per physics step along an axis counts as none along it.
constexpr float kDirectionThreshold = 7.0f;
// Squared length under which a movement counts as none at all.
constexpr float kStill = 1e-10f;
// How hard the pieces of a touched object fly apart.
constexpr float kSliceForce = 60.0f;
// The trail sits in front of the fruit, close to the camera.
constexpr float kTrailDepth = -9.0f;

float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

}  // namespace

void FruitSliceManager::Describe(TypeInfo<FruitSliceManager>& t) {
    t.field("scoreText", &FruitSliceManager::scoreText)
        .field("splashObjects", &FruitSliceManager::splashObjects)
        .field("explosion", &FruitSliceManager::explosion)
        .field("tutorial", &FruitSliceManager::tutorial)
        .field("tapToStart", &FruitSliceManager::tapToStart)
        .op("UpdateScore", &FruitSliceManager::UpdateScore)
        .op("Splash", &FruitSliceManager::Splash)
        .op("Boom", &FruitSliceManager::Boom);
}

void FruitSliceManager::Start() {
    tutorialWatched = false;
    m_TrailRenderer = Ref<Trail>(gameObject().GetComponentInChildren<Trail>(true));
    score = 0;
    UpdateScore(0);
    if (Prefs::HasKey(kTutorialKey) && Prefs::GetInt(kTutorialKey) == 1) tutorialWatched = true;

    MenuManager& menu = MenuManager::OfCanvas();
    if (!tutorialWatched) {
        menu.ShowPopUpMenu(tutorial.get());
        MenuManager::gamePaused = true;
        // Shown once is watched, even if the child leaves at once.
        Prefs::SetInt(kTutorialKey, 1);
        Prefs::Save();
    } else {
        menu.ShowPopUpMenu(tapToStart.get());
        MenuManager::gamePaused = true;
    }
    // Nothing moves, spawns or counts until the popup's button unpauses the game.
    Time::SetTimeScale(0);
    SetEnabled(false);
}

int FruitSliceManager::ClassifyMovement(Vec3 d) {
    if (d.SqrLength() < kStill) return 3;
    if (std::abs(d.y) <= kDirectionThreshold) return 2;
    if (std::abs(d.x) <= kDirectionThreshold) return 3;
    if (Sign(d.x) == Sign(d.y)) return 1;
    return 0;
}

void FruitSliceManager::FixedUpdate() {
    const Vec3 pointer(Input::pointerPosition());
    if (lastPos.SqrLength() < kStill) lastPos = pointer;
    currentPos = pointer;
    dif = currentPos - lastPos;
    lastPos = currentPos;
    vectorIndex = ClassifyMovement(dif);
}

void FruitSliceManager::Update() {
    if (!Input::pointerHeld()) return;
    Camera* camera = Camera::main();
    if (!camera) throw SceneError("there is no main camera to turn the finger into a world point");

    const Vec3 world = camera->ScreenToWorldPoint(Vec3(Input::pointerPosition()));
    const RaycastHit2D hit = Physics2D::Raycast(world.xy(), {0, 0}, 0, Physics2D::DefaultRaycastLayers);
    if (hit) SpriteCutter::ShatterSprite(hit.collider->gameObject(), kSliceForce, true, &m_SlicedSpriteInfo, vectorIndex);

    if (Trail* trail = m_TrailRenderer.get()) {
        trail->transform().SetPosition({world.x, world.y, kTrailDepth});
        // A new touch starts a new ribbon, not a streak from where the last touch ended.
        if (Input::pointerDown()) trail->Clear();
    }
}

void FruitSliceManager::DumpState(nlohmann::json& out) const {
    out["score"] = score;
    out["vectorIndex"] = vectorIndex;
}

void FruitSliceManager::UpdateScore(int i) {
    score += i;
    scoreText->text = FormatNumber(score);
}

void FruitSliceManager::Splash(Vec3 pos) {
    if (splashObjects.empty()) throw SceneError("the fruit slice controller has no splash effects");
    const int chosen = Random::Range(0, static_cast<int>(splashObjects.size()));
    CopyTemplate(splashObjects[static_cast<size_t>(chosen)], pos, "splash");
}

void FruitSliceManager::Boom(Vec3 pos) { CopyTemplate(explosion, pos, "explosion"); }

}  // namespace md
