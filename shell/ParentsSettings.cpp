// SPDX-License-Identifier: MIT
#include "shell/ParentsSettings.h"

#include <algorithm>

#include "engine/core/Language.h"
#include "engine/core/Prefs.h"
#include "engine/data/Languages.h"
#include "engine/core/Scene.h"
#include "engine/audio/Speech.h"
#include "engine/render/Screen.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/PointerDispatch.h"
#include "shell/SoundManager.h"
#include "shell/Voice.h"

namespace md {
namespace {

// The range is enforced on reading too, so a stored value such as 250 counts as 100. A key that
// was never set gives full volume.
int StoredVolume(const char* key) { return std::clamp(Prefs::GetInt(key, 100), 0, 100); }

// Callers may pass a step beyond either end, such as 120 or -20; it is stored as 100 or 0.
void StoreVolume(const char* key, int percent) {
    Prefs::SetInt(key, std::clamp(percent, 0, 100));
    Prefs::Save();
}

}  // namespace

void ParentsSettings::Start() { ApplyAll(); }

void ParentsSettings::OnApplicationQuit() {
    // The real state of the screen is noted, so a change made by other means than SetFullScreen is
    // remembered as well.
    Prefs::SetInt(kFullScreenKey, Screen::fullScreen() ? 1 : 0);
    // A full-screen window says nothing about the size the player gave the window.
    if (!Screen::fullScreen()) {
        Prefs::SetInt(kWindowWidthKey, Screen::width());
        Prefs::SetInt(kWindowHeightKey, Screen::height());
    }
}

int ParentsSettings::MusicVolume() { return StoredVolume(kMusicVolumeKey); }
int ParentsSettings::EffectsVolume() { return StoredVolume(kEffectsVolumeKey); }

// The value is stored first because ApplyVolumes takes no argument: it reads both volumes back
// from the preferences.
void ParentsSettings::SetMusicVolume(int percent) {
    StoreVolume(kMusicVolumeKey, percent);
    ApplyVolumes();
}

void ParentsSettings::SetEffectsVolume(int percent) {
    StoreVolume(kEffectsVolumeKey, percent);
    ApplyVolumes();
}

int ParentsSettings::VoiceVolumePercent() { return StoredVolume(kVoiceVolumeKey); }

// The voice reads its keys each time it speaks, so storing them is applying them.
void ParentsSettings::SetVoiceVolume(int percent) { StoreVolume(kVoiceVolumeKey, percent); }

// Only a stored 1 means on; an absent key counts as on, any other number as off.
bool ParentsSettings::VoiceOn() { return Prefs::GetInt(kVoiceOnKey, 1) == 1; }

void ParentsSettings::SetVoiceOn(bool on) {
    Prefs::SetInt(kVoiceOnKey, on ? 1 : 0);
    Prefs::Save();
    if (!on) Speech::Say("", 0);
}

bool ParentsSettings::FullScreen() { return Prefs::GetInt(kFullScreenKey, 0) == 1; }

void ParentsSettings::SetFullScreen(bool full) {
    Prefs::SetInt(kFullScreenKey, full ? 1 : 0);
    Prefs::Save();
    Screen::SetFullScreen(full);
}

bool ParentsSettings::SwitchScan() { return Prefs::GetInt(kSwitchScanKey, 0) == 1; }

void ParentsSettings::SetSwitchScan(bool on) {
    Prefs::SetInt(kSwitchScanKey, on ? 1 : 0);
    Prefs::Save();
    // An interval of 0 is how self-stepping is turned off here; ApplyAll uses the same rule at the
    // start.
    KeyboardFocus::SetScanSeconds(on ? kSwitchScanSeconds : 0);
}

bool ParentsSettings::LargerTargets() { return Prefs::GetInt(kLargerTargetsKey, 0) == 1; }

void ParentsSettings::SetLargerTargets(bool on) {
    Prefs::SetInt(kLargerTargetsKey, on ? 1 : 0);
    Prefs::Save();
    // A scale of 1 restores the normal press areas.
    PointerDispatch::SetPressAreaScale(on ? kLargerTargetsScale : 1);
}

void ParentsSettings::StepLanguage(int steps) {
    const std::vector<std::string>& codes = Languages::Shipped();
    const auto at = std::find(codes.begin(), codes.end(), Language::Code());
    const long size = static_cast<long>(codes.size());
    // Adding size before the last remainder keeps the index from going negative, since C++ gives
    // -1 % 3 as -1. With three languages, a step back from index 0 gives (0 - 1 + 3) % 3 = 2, the
    // last one. A language in use that is not in the list counts as index 0. The list must hold at
    // least one code, because its size is the divisor.
    const long index = ((at == codes.end() ? 0 : at - codes.begin()) + steps % size + size) % size;
    const std::string& code = codes[static_cast<size_t>(index)];
    Speech::Stop();
    // The choice is stored only once the catalogue is in use, so a language that failed to load is
    // not asked for again at the next start.
    if (!Languages::Use(code)) return;
    Prefs::SetString(kLanguageKey, code);
    Prefs::Save();
}

void ParentsSettings::ApplyAll() {
    ApplyVolumes();
    PointerDispatch::SetPressAreaScale(LargerTargets() ? kLargerTargetsScale : 1);
    KeyboardFocus::SetScanSeconds(SwitchScan() ? kSwitchScanSeconds : 0);
    Screen::SetFullScreen(FullScreen());
    // Both sizes are 0 when no window size was ever stored.
    Screen::RequestWindowSize(Prefs::GetInt(kWindowWidthKey, 0), Prefs::GetInt(kWindowHeightKey, 0));
}

void ParentsSettings::ApplyVolumes() {
    // Without a sound manager in the scene nothing is applied, but the stored values stay and
    // count at the next call. Percent becomes a factor from 0 to 1, so 80 is passed as 0.8.
    if (SoundManager* sounds = Find::ComponentOfType<SoundManager>()) sounds->SetVolumes(MusicVolume() / 100.0f, EffectsVolume() / 100.0f);
}

}  // namespace md
