// SPDX-License-Identifier: MIT
#include "menu/PlayTimeOver.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "shell/ParentalGate.h"
#include "shell/PlayTimeBudget.h"
#include "shell/SoundManager.h"

namespace md {

// Runs the goodbye screen: each frame answers the back key first, then checks whether the budget
// has time again. AskGrownUp puts the parental gate before the panel, and the panel's choices
// change PlayTimeBudget before they leave. Every return to the main scene goes through BackToPlay.
void PlayTimeOver::Describe(TypeInfo<PlayTimeOver>& t) {
    t.field("grownUps", &PlayTimeOver::grownUps)
        .op("AskGrownUp", &PlayTimeOver::AskGrownUp)
        .op("TenMoreMinutes", &PlayTimeOver::TenMoreMinutes)
        .op("TurnLimitOff", &PlayTimeOver::TurnLimitOff)
        .op("CloseGrownUps", &PlayTimeOver::CloseGrownUps);
}

bool PlayTimeOver::GrownUpsShowing() const { return grownUps && grownUps->activeInHierarchy(); }

void PlayTimeOver::Start() {
    if (Find::ComponentOfType<SoundManager>()) SoundManager::Instance().Stop_MenuMusic();
}

void PlayTimeOver::Update() {
    if (Input::backKeyDown()) {
        // One press closes one layer: the gate, then the panel, and only with neither open does it
        // quit.
        if (ParentalGate::DismissCurrent()) return;
        if (GrownUpsShowing()) {
            CloseGrownUps();
            return;
        }
        Engine::RequestQuit();
        return;
    }
    // A new day (or a grown-up elsewhere) has given time again.
    if (!GrownUpsShowing() && !ParentalGate::Current() && !PlayTimeBudget::Reached(Clock::Now())) BackToPlay();
}

void PlayTimeOver::AskGrownUp() {
    // The gate's answer can come after this component is gone, so the callback holds a Ref and
    // checks it.
    Ref<PlayTimeOver> self(this);
    ParentalGate::Ask([self] {
        PlayTimeOver* p = self.get();
        if (!p) return;
        if (!p->grownUps) throw SceneError("PlayTimeOver has no grown-ups' panel");
        p->grownUps->SetActive(true);
    });
}

void PlayTimeOver::TenMoreMinutes() {
    // The time must be added before the load, or PlayTimeKeeper would send the main scene straight
    // back here.
    PlayTimeBudget::AddTenMinutes(Clock::Now());
    Log::Info("Play time: a grown-up gave ten more minutes");
    BackToPlay();
}

void PlayTimeOver::TurnLimitOff() {
    PlayTimeBudget::SetLimitMinutes(0);
    Log::Info("Play time: a grown-up turned the daily limit off");
    BackToPlay();
}

void PlayTimeOver::CloseGrownUps() {
    if (grownUps) grownUps->SetActive(false);
}

void PlayTimeOver::BackToPlay() {
    // A button closes the panel and starts the load; Update may then find time left and call
    // again, which stops here.
    if (SceneManager::LoadPending()) return;
    CloseGrownUps();
    SceneManager::LoadScene("MainScene");
}

}  // namespace md
