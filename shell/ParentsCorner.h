// SPDX-License-Identifier: MIT
#pragma once
// The parents' corner behind the gear button of the main scene: it opens only through the
// parental gate, and holds the grown-ups' settings (music, effects and voice volume, the voice on
// or off, full screen, the language, each named in itself) and a
// button that quits the game; its second page holds the daily play-time limit. Each change applies
// at once and is stored (ParentsSettings, PlayTimeBudget).

#include "engine/core/Registry.h"

namespace md {

class Text;

class ParentsCorner : public Component {
public:
    // Set in the scene: the corner's panel (hidden until a grown-up passes the gate) and the
    // labels that show each setting.
    Ref<SceneObject> corner;
    Ref<Text> musicValue, effectsValue, voiceValue, voiceSwitchValue, fullScreenValue, languageValue;
    // The two pages of the panel, and the label of the daily limit on the second.
    Ref<SceneObject> settingsPage, playPage, historyPage;
    Ref<Text> dailyLimitValue, switchScanValue, largerTargetsValue;

    static void Describe(TypeInfo<ParentsCorner>& t);

    // The gear button: asks the gate, and shows the corner when it is passed.
    void Open();
    void Close();
    void MusicSofter();
    void MusicLouder();
    void EffectsSofter();
    void EffectsLouder();
    void VoiceSofter();
    void VoiceLouder();
    void VoiceOnOff();
    void FullScreenOnOff();
    void LanguageBack();
    void LanguageNext();
    void QuitGame();
    void ShowPlayPage();
    void ShowSettingsPage();
    void ShowHistoryPage();
    void LimitLess();
    void LimitMore();
    void SwitchScanOnOff();
    void LargerTargetsOnOff();

    // The back key's part: closes the corner if one shows, and says whether it did.
    static bool CloseShowing();
    // Whether a grown-up has the corner open: that time is theirs, not the child's play.
    static bool IsOpen();

private:
    void Show();
    // Shows one page of the corner and hides the others.
    void ShowPage(Ref<SceneObject>& page);
    void ShowValues();
    // One volume step up (1) or down (-1) of the volume that `get` reads and `set` stores.
    void Step(int (*get)(), void (*set)(int), int steps);
};

}  // namespace md
