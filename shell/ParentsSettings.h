// SPDX-License-Identifier: MIT
#pragma once
// The grown-ups' settings, kept as preference keys of their own: music and effects volume
// (0 to 100 in steps of 20), full screen, the window's size and the language (a code of the
// shipped catalogues; absent: the system's language); the voice's switch and volume
// are the voice's own keys (shell/Voice.h). They apply at once when changed
// and again at every start. The settings object sits with the objects kept across scenes: it
// applies what was stored when the game starts and notes the window's shape when it quits.

#include "engine/core/Registry.h"

namespace md {

class ParentsSettings : public Component {
public:
    static constexpr const char* kMusicVolumeKey = "ParentsMusicVolume";
    static constexpr const char* kEffectsVolumeKey = "ParentsEffectsVolume";
    static constexpr const char* kFullScreenKey = "ParentsFullScreen";
    static constexpr const char* kWindowWidthKey = "ParentsWindowWidth";
    static constexpr const char* kWindowHeightKey = "ParentsWindowHeight";
    static constexpr const char* kSwitchScanKey = "ParentsSwitchScan";
    // Seconds between the focus's own steps in one-switch play.
    static constexpr float kSwitchScanSeconds = 1.5f;
    static constexpr const char* kLargerTargetsKey = "ParentsLargerTargets";
    // How much larger the press area of every button and picture is with larger targets on.
    static constexpr float kLargerTargetsScale = 1.5f;
    static constexpr const char* kLanguageKey = "ParentsLanguage";
    static constexpr int kVolumeStep = 20;

    static void Describe(TypeInfo<ParentsSettings>&) {}
    void Start() override;
    void OnApplicationQuit() override;

    // Volumes in percent, 0 to 100; 100 when never set.
    static int MusicVolume();
    static int EffectsVolume();
    // Stores the volume (clamped to 0..100) and applies it to the sounds at once.
    static void SetMusicVolume(int percent);
    static void SetEffectsVolume(int percent);
    static int VoiceVolumePercent();
    static void SetVoiceVolume(int percent);
    static bool VoiceOn();
    // Turning the voice off also stops what it is saying.
    static void SetVoiceOn(bool on);
    static bool FullScreen();
    static void SetFullScreen(bool full);
    // One-switch play: the keyboard focus steps by itself, and one key presses what it is on.
    static bool SwitchScan();
    static void SetSwitchScan(bool on);
    // Larger targets: every press area half as large again, the pictures where they are.
    static bool LargerTargets();
    static void SetLargerTargets(bool on);
    // The language after (steps 1) or before (-1) the one in use, in the order of the shipped
    // catalogues, round and round: stored, and spoken and written from now on.
    static void StepLanguage(int steps);

    // Puts every stored setting into effect: volumes on the sound manager, full screen and the
    // remembered window size on the screen, one-switch play on the keyboard focus, the size of the
    // press areas.
    static void ApplyAll();

private:
    static void ApplyVolumes();
};

}  // namespace md
