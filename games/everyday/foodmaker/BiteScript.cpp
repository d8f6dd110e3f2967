// SPDX-License-Identifier: MIT
#include "games/everyday/foodmaker/BiteScript.h"

#include <nlohmann/json.hpp>

#include "engine/core/DumpValues.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Mask.h"
#include "games/fruitslice/StopwatchScript.h"
#include "menu/MenuManager.h"
#include "shell/SoundManager.h"

namespace md {

namespace {

// Eating it within these many seconds earns three, else two stars; slower leaves the stars alone.
constexpr int kThreeStarSeconds = 30;
constexpr int kTwoStarSeconds = 60;
constexpr float kWinScreenDelay = 0.5f;
constexpr float kStageLingers = 0.6f;

SceneObject* Above(const SceneObject& o) {
    Transform* parent = o.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

// Nothing here switches a mask off again, so the masks of earlier bites stay on and cut together
// with the new one.
void MaskOn(SceneObject& holder) {
    Mask* mask = holder.GetComponent<Mask>();
    if (!mask) throw SceneError("the bite holder \"" + holder.path() + "\" has no mask");
    mask->SetEnabled(true);
}

}  // namespace

void BiteScript::Describe(TypeInfo<BiteScript>& t) {
    t.op("DeactivateEatTheFood", &BiteScript::DeactivateEatTheFood);
}

void BiteScript::Start() {
    SceneObject* holder = Above(gameObject());
    if (!holder) throw SceneError("the food \"" + gameObject().path() + "\" has no bite holder above it");
    maskHolder = Ref<SceneObject>(holder);
}

// With the chain food > A > B > EatTheFood, the first tap finds B above A, switches A on and moves
// to B; the second finds the stage above B and goes to LastBite, so two holders take two taps.
void BiteScript::OnPointerDown(const PointerEvent&) {
    SceneObject* holder = maskHolder.get();
    if (!holder) return;
    SceneObject* above = Above(*holder);
    if (!above) throw SceneError("the bite holders above \"" + gameObject().path() + "\" never reach \"" + kStageName + "\"");
    if (above->name() == kStageName) {
        LastBite(*above);
        return;
    }
    MaskOn(*holder);
    maskHolder = Ref<SceneObject>(above);
    SoundManager::Instance().Play_Bite();
}

void BiteScript::LastBite(SceneObject& stage) {
    Log::Info("Coockie is done, Game Over");
    MaskOn(*maskHolder);
    // Cleared only after MaskOn has used it; from here on OnPointerDown returns at once, so a
    // further tap cannot set the stars again.
    maskHolder.reset();
    MenuManager& menu = MenuManager::OfCanvas();
    StopwatchScript::StopAndSetStars(menu, kThreeStarSeconds, kTwoStarSeconds);
    StartRoutine(DeactivateEatTheFood(&stage));
    menu.DisplayWinScreen(kWinText, kWinScreenDelay);
}

Routine BiteScript::DeactivateEatTheFood(SceneObject* stage) {
    // The stage may go away during the wait, so it is held as a Ref and looked up again
    // afterwards.
    const Ref<SceneObject> held(stage);
    co_await WaitForSeconds(kStageLingers);
    if (SceneObject* s = held.get()) Destroy(*s);
}

void BiteScript::DumpState(nlohmann::json& out) const {
    out["maskHolder"] = PathOrNull(maskHolder);
}

}  // namespace md
