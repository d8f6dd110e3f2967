// SPDX-License-Identifier: MIT
#include "shell/SoundManager.h"

#include <algorithm>

#include "engine/audio/Speech.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/render/Screen.h"

namespace md {

// Plays the game's sounds through one object that outlives scene changes. Callers reach it by
// Instance, and the named play and stop methods all pass through Play and Stop, which check the
// source and the switch `audioOn`. Volume, mute and the lowering of music under speech are handled
// apart from that switch and act on the sources directly. Start takes the stored switch over, and
// Update adjusts the music on each frame.
void SoundManager::Describe(TypeInfo<SoundManager>& t) {
    t.field("buttonClick", &SoundManager::buttonClick)
        .field("menuMusic", &SoundManager::menuMusic)
        .field("basketDrag", &SoundManager::basketDrag)
        .field("itemDrop", &SoundManager::itemDrop)
        .field("itemPick", &SoundManager::itemPick)
        .field("basketFull", &SoundManager::basketFull)
        .field("itemDone", &SoundManager::itemDone)
        .field("cashRegister", &SoundManager::cashRegister)
        .field("coin", &SoundManager::coin)
        .field("winSound", &SoundManager::winSound)
        .field("failSound", &SoundManager::failSound)
        .field("sliceFruit", &SoundManager::sliceFruit)
        .field("splashFruit", &SoundManager::splashFruit)
        .field("bomb", &SoundManager::bomb)
        .field("rubbing", &SoundManager::rubbing)
        .field("mixer", &SoundManager::mixer)
        .field("bite", &SoundManager::bite)
        .field("fcCorrect", &SoundManager::fcCorrect)
        .field("fcWrong", &SoundManager::fcWrong)
        .op("Play_ButtonClick", &SoundManager::Play_ButtonClick)
        .op("Play_MenuMusic", &SoundManager::Play_MenuMusic)
        .op("Stop_MenuMusic", &SoundManager::Stop_MenuMusic)
        .op("Play_BasketDrag", &SoundManager::Play_BasketDrag)
        .op("Stop_BasketDrag", &SoundManager::Stop_BasketDrag)
        .op("Play_ItemDrop", &SoundManager::Play_ItemDrop)
        .op("Play_ItemPick", &SoundManager::Play_ItemPick)
        .op("Play_BasketFull", &SoundManager::Play_BasketFull)
        .op("Play_ItemDone", &SoundManager::Play_ItemDone)
        .op("Play_CashRegister", &SoundManager::Play_CashRegister)
        .op("Play_Coin", &SoundManager::Play_Coin)
        .op("Play_WinSound", &SoundManager::Play_WinSound)
        .op("Play_FailSound", &SoundManager::Play_FailSound)
        .op("Play_SliceFruit", &SoundManager::Play_SliceFruit)
        .op("Play_SplashFruit", &SoundManager::Play_SplashFruit)
        .op("Play_Bomb", &SoundManager::Play_Bomb)
        .op("Play_Rubbing", &SoundManager::Play_Rubbing)
        .op("Stop_Rubbing", &SoundManager::Stop_Rubbing)
        .op("Play_Mixer", &SoundManager::Play_Mixer)
        .op("Stop_Mixer", &SoundManager::Stop_Mixer)
        .op("Play_Bite", &SoundManager::Play_Bite)
        .op("Play_FcCorrect", &SoundManager::Play_FcCorrect)
        .op("Play_FcWrong", &SoundManager::Play_FcWrong)
        .op("MuteAllSounds", &SoundManager::MuteAllSounds)
        .op("UnmuteAllSounds", &SoundManager::UnmuteAllSounds);
}

SoundManager& SoundManager::Instance() {
    // Throws when there is none, so callers can use the result without a null check.
    if (SoundManager* s = instance.Get()) return *s;
    throw SceneError("there is no SoundManager in the open scenes");
}

void SoundManager::ResetForTests() {
    instance.Reset();
    audioOn = 1;
}

void SoundManager::Start() {
    SceneManager::DontDestroyOnLoad(gameObject());
    // Without a stored value the switch stays as it is, which is on unless something has changed
    // it.
    if (Prefs::HasKey("AudioOn")) audioOn = Prefs::GetInt("AudioOn");
    // The screen stays lit while a child plays.
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
}

void SoundManager::Update() {
    constexpr float kMusicUnderSpeech = 0.3f;
    // Set on every frame, to 0.3 or back to 1, so the music recovers by itself once the speech
    // ends. A manager without menu music is skipped here, while Play_MenuMusic would throw.
    if (AudioSource* music = menuMusic.get()) music->SetDuck(Speech::Speaking() ? kMusicUnderSpeech : 1.0f);
}

void SoundManager::Play(const Ref<AudioSource>& source, const char* field) {
    AudioSource* s = source.get();
    // A missing source is an error of the scene and is reported by its field name, even with sound
    // off. A source without a clip is allowed and stays silent.
    if (!s) throw SceneError(std::string("SoundManager has no audio source for ") + field);
    if (s->clip && audioOn == 1) s->Play();
}

void SoundManager::Stop(const Ref<AudioSource>& source, const char* field) {
    AudioSource* s = source.get();
    if (!s) throw SceneError(std::string("SoundManager has no audio source for ") + field);
    // The stop obeys the switch too. Code that turns sound off must therefore stop what is playing
    // before it changes `audioOn`, as SoundSettings::AudioOnOff does; afterwards this does
    // nothing.
    if (s->clip && audioOn == 1) s->Stop();
}

// Each of these wrappers passes the name of its own field, which appears in the error when the
// source is missing.
void SoundManager::Play_ButtonClick() { Play(buttonClick, "buttonClick"); }
void SoundManager::Play_MenuMusic() { Play(menuMusic, "menuMusic"); }
void SoundManager::Stop_MenuMusic() { Stop(menuMusic, "menuMusic"); }
void SoundManager::Play_BasketDrag() { Play(basketDrag, "basketDrag"); }
void SoundManager::Stop_BasketDrag() { Stop(basketDrag, "basketDrag"); }
void SoundManager::Play_ItemDrop() { Play(itemDrop, "itemDrop"); }
void SoundManager::Play_ItemPick() { Play(itemPick, "itemPick"); }
void SoundManager::Play_BasketFull() { Play(basketFull, "basketFull"); }
void SoundManager::Play_ItemDone() { Play(itemDone, "itemDone"); }
void SoundManager::Play_CashRegister() { Play(cashRegister, "cashRegister"); }
void SoundManager::Play_Coin() { Play(coin, "coin"); }
void SoundManager::Play_WinSound() { Play(winSound, "winSound"); }
void SoundManager::Play_FailSound() { Play(failSound, "failSound"); }
void SoundManager::Play_SliceFruit() { Play(sliceFruit, "sliceFruit"); }
void SoundManager::Play_SplashFruit() { Play(splashFruit, "splashFruit"); }
void SoundManager::Play_Bomb() { Play(bomb, "bomb"); }
void SoundManager::Play_Rubbing() { Play(rubbing, "rubbing"); }
void SoundManager::Stop_Rubbing() { Stop(rubbing, "rubbing"); }
void SoundManager::Play_Mixer() { Play(mixer, "mixer"); }

void SoundManager::Stop_Mixer() {
    Stop(mixer, "mixer");
    Log::Info("Mixer sound stopped");
}

void SoundManager::Play_Bite() { Play(bite, "bite"); }
void SoundManager::Play_FcCorrect() { Play(fcCorrect, "fcCorrect"); }
void SoundManager::Play_FcWrong() { Play(fcWrong, "fcWrong"); }

// The reference is taken by value because the routine lives on across frames, when a caller's
// variable may be gone. The source must exist at the call, and `time` must be above 0 or a source
// that can be heard never reaches silence.
Routine SoundManager::FadeOut(Ref<AudioSource> source, float time) {
    const float startVolume = source->volume;
    // Tested again after each wait, since the source may have gone in the meantime; the fade then
    // just ends.
    while (source) {
        // The clamp below ends at exactly 0, so comparing with 0 is enough. From volume 1 with a
        // step of 0.25, four frames lower it and the fifth stops it.
        if (source->volume == 0) {
            source->Stop();
            // Put back only after the stop, otherwise the sound would be heard at full volume
            // again.
            source->SetVolume(startVolume);
            co_return;
        }
        // A fixed step per frame, not per second.
        source->SetVolume(std::max(0.0f, source->volume - time));
        co_await NextFrame{};
    }
}

void SoundManager::SetVolumes(float music, float effects) {
    for (auto& child : transform().children()) {
        // A child without a source is passed over here, whereas SetChildrenMuted requires one on
        // every child.
        AudioSource* source = child->GetComponent<AudioSource>();
        if (!source) continue;
        // try_emplace keeps the volume found on the first call, so repeated scaling does not add
        // up: a scene volume of 0.8 scaled by 0.5 gives 0.4 each time, not 0.2 the second time,
        // and scaling by 1 restores 0.8.
        const float sceneVolume = sceneVolumes_.try_emplace(source, source->volume).first->second;
        source->SetVolume(sceneVolume * (source == menuMusic.get() ? music : effects));
    }
}

void SoundManager::MuteAllSounds() { SetChildrenMuted(true); }
void SoundManager::UnmuteAllSounds() { SetChildrenMuted(false); }

void SoundManager::SetChildrenMuted(bool muted) {
    // Sets only the mute flags; `audioOn` and the stored preference keep their values.
    for (auto& child : transform().children()) child->Require<AudioSource>().SetMute(muted);
}

}  // namespace md
