// SPDX-License-Identifier: MIT
#pragma once
// Every sound effect and the menu music play through the one sound manager: an object that
// survives scene changes and holds one audio source per sound. Nothing plays or stops while the
// process-wide switch `audioOn` is anything but 1.

#include <unordered_map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace md {

class SoundManager : public Component {
public:
    // 1 means sound on; any other value means off. Mirrors the preference "AudioOn".
    static inline int audioOn = 1;

    // One source per sound, set in the scene.
    Ref<AudioSource> buttonClick, menuMusic, basketDrag, itemDrop, itemPick, basketFull, itemDone, cashRegister, coin,
        winSound, failSound, sliceFruit, splashFruit, bomb, rubbing, mixer, bite, fcCorrect, fcWrong;

    static void Describe(TypeInfo<SoundManager>& t);
    // The sound manager of the open scenes; a scene without one is a fault of the scene.
    static SoundManager& Instance();

    void Start() override;
    // The music steps back while the voice speaks.
    void Update() override;

    void Play_ButtonClick();
    void Play_MenuMusic();
    void Stop_MenuMusic();
    void Play_BasketDrag();
    void Stop_BasketDrag();
    void Play_ItemDrop();
    void Play_ItemPick();
    void Play_BasketFull();
    void Play_ItemDone();
    void Play_CashRegister();
    void Play_Coin();
    void Play_WinSound();
    void Play_FailSound();
    void Play_SliceFruit();
    void Play_SplashFruit();
    void Play_Bomb();
    void Play_Rubbing();
    void Stop_Rubbing();
    void Play_Mixer();
    void Stop_Mixer();
    void Play_Bite();
    void Play_FcCorrect();
    void Play_FcWrong();

    // Lowers the source's volume by `time` each frame until it is silent, then stops it and puts
    // the volume back for its next play.
    Routine FadeOut(Ref<AudioSource> source, float time);
    // Scales the music and every other sound (0..1) from the volumes the scene gave them.
    void SetVolumes(float music, float effects);
    // Mute flags of the sources on the manager's direct children.
    void MuteAllSounds();
    void UnmuteAllSounds();

    // Tests: forget the cached instance and start with sound on.
    static void ResetForTests();

private:
    static void Play(const Ref<AudioSource>& source, const char* field);
    static void Stop(const Ref<AudioSource>& source, const char* field);
    void SetChildrenMuted(bool muted);
    std::unordered_map<const AudioSource*, float> sceneVolumes_;  // before any scaling
    static inline Singleton<SoundManager> instance;
};

}  // namespace md
