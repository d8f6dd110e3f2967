// SPDX-License-Identifier: MIT
#include "shell/ParentsCorner.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Language.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Languages.h"
#include "engine/render/Palette.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/ParentalGate.h"
#include "shell/ParentsSettings.h"
#include "shell/PlayTimeBudget.h"

namespace md {
namespace {

// TRANSLATORS: a volume, 0 to 100 percent, as the language writes it ("100 %", "%100").
std::string Percent(int value) { return FillIn(Tr("{percent} %"), "percent", std::to_string(value)); }

// TRANSLATORS: a daily play-time limit in minutes, as short as the language writes it.
std::string DailyLimit(int minutes) {
    // A limit of 0 reads as the word for off instead of "0 min"; any other value goes through the
    // translated pattern, so 45 reads "45 min" in English.
    return minutes == 0 ? N_("Off") : FillIn(Tr("{minutes} min"), "minutes", std::to_string(minutes));
}

// A page the scene left unset is skipped, so ShowPage can run over its whole list without checking
// each one.
void SetShown(Ref<SceneObject>& page, bool shown) {
    if (page) page->SetActive(shown);
}

// A switch reads "On" on green and "Off" on grey, so that its state shows at a glance.
void ShowSwitch(Text* label, bool on) {
    // The label is optional: a scene without this switch simply shows nothing for it.
    if (!label) return;
    label->text = on ? N_("On") : N_("Off");
    // The colour belongs to the button, not to the label, so the label has to be a direct child of
    // the object that carries the Image. With any other nesting the text still changes but the
    // colour does not.
    Transform* button = label->transform().parent();
    Image* face = button ? button->gameObject().GetComponent<Image>() : nullptr;
    // If the palette has no colour of that name, the face keeps the colour it has.
    if (face) face->color = PaletteColor(on ? "grass" : "stone").value_or(face->color);
}

// The corner that shows, so that the back key can close it.
Ref<ParentsCorner>& Showing() {
    // One slot serves the whole program, because the static CloseShowing and IsOpen have no corner
    // of their own to ask. It is a Ref and not a plain pointer, so a corner that no longer exists
    // reads as nullptr here.
    static Ref<ParentsCorner> showing;
    return showing;
}

}  // namespace

// The strings are the names under which the fields and button operations are registered, so they
// have to stay in step with the names the scene uses. A new label or button needs its line here as
// well as its member in the class.
void ParentsCorner::Describe(TypeInfo<ParentsCorner>& t) {
    t.field("corner", &ParentsCorner::corner)
        .field("musicValue", &ParentsCorner::musicValue)
        .field("effectsValue", &ParentsCorner::effectsValue)
        .field("voiceValue", &ParentsCorner::voiceValue)
        .field("voiceSwitchValue", &ParentsCorner::voiceSwitchValue)
        .field("fullScreenValue", &ParentsCorner::fullScreenValue)
        .field("settingsPage", &ParentsCorner::settingsPage)
        .field("playPage", &ParentsCorner::playPage)
        .field("historyPage", &ParentsCorner::historyPage)
        .field("dailyLimitValue", &ParentsCorner::dailyLimitValue)
        .field("switchScanValue", &ParentsCorner::switchScanValue)
        .field("largerTargetsValue", &ParentsCorner::largerTargetsValue)
        .field("languageValue", &ParentsCorner::languageValue)
        .op("Open", &ParentsCorner::Open)
        .op("Close", &ParentsCorner::Close)
        .op("MusicSofter", &ParentsCorner::MusicSofter)
        .op("MusicLouder", &ParentsCorner::MusicLouder)
        .op("EffectsSofter", &ParentsCorner::EffectsSofter)
        .op("EffectsLouder", &ParentsCorner::EffectsLouder)
        .op("VoiceSofter", &ParentsCorner::VoiceSofter)
        .op("VoiceLouder", &ParentsCorner::VoiceLouder)
        .op("VoiceOnOff", &ParentsCorner::VoiceOnOff)
        .op("FullScreenOnOff", &ParentsCorner::FullScreenOnOff)
        .op("LanguageBack", &ParentsCorner::LanguageBack)
        .op("LanguageNext", &ParentsCorner::LanguageNext)
        .op("QuitGame", &ParentsCorner::QuitGame)
        .op("ShowPlayPage", &ParentsCorner::ShowPlayPage)
        .op("ShowSettingsPage", &ParentsCorner::ShowSettingsPage)
        .op("ShowHistoryPage", &ParentsCorner::ShowHistoryPage)
        .op("LimitLess", &ParentsCorner::LimitLess)
        .op("LimitMore", &ParentsCorner::LimitMore)
        .op("SwitchScanOnOff", &ParentsCorner::SwitchScanOnOff)
        .op("LargerTargetsOnOff", &ParentsCorner::LargerTargetsOnOff);
}

void ParentsCorner::Open() {
    // The gate outlives nothing of ours: it runs the action only while this corner still exists.
    Ref<ParentsCorner> self(this);
    // Ask only puts the gate up; Show runs later, called by the gate once the right digits are in.
    // If the gate is closed instead, the action is never run and the corner stays hidden.
    ParentalGate::Ask([self] {
        if (ParentsCorner* c = self.get()) c->Show();
    });
}

// The labels and the first page are set while the panel is still hidden, so it never appears with
// old values or on the page that was open last time.
void ParentsCorner::Show() {
    // Missing labels and pages are tolerated, but without the panel there is nothing to open. The
    // check comes first, so a failure leaves the pages and the showing corner as they were.
    if (!corner) throw SceneError("ParentsCorner has no corner panel");
    ShowValues();
    ShowSettingsPage();
    corner->SetActive(true);
    Showing() = Ref<ParentsCorner>(this);
}

// Closing a corner that is already closed does no harm. The shared slot is cleared only if it
// holds this corner, so closing one corner cannot make the program forget another that is open.
void ParentsCorner::Close() {
    if (corner) corner->SetActive(false);
    if (Showing().get() == this) Showing() = {};
}

// Being in the slot is not enough: the panel must also be active together with its parents. A
// corner whose panel was hidden by other means than Close therefore counts as closed, although the
// slot still names it.
bool ParentsCorner::IsOpen() {
    const ParentsCorner* c = Showing().get();
    return c && c->corner && c->corner->activeInHierarchy();
}

// IsOpen has already proved that the slot holds a living corner, so it can be used here without
// another check. The false result tells the back key that nothing was closed.
bool ParentsCorner::CloseShowing() {
    if (!IsOpen()) return false;
    Showing()->Close();
    return true;
}

// The sum may leave the range, because the setter clamps it: with steps of 20, one step down from
// 100 stores 80, and one step down from 0 asks for -20 and stores 0. ShowValues then reads the
// stored number back, so the label shows the clamped value and not the sum.
void ParentsCorner::Step(int (*get)(), void (*set)(int), int steps) {
    set(get() + steps * ParentsSettings::kVolumeStep);
    ShowValues();
}

void ParentsCorner::MusicSofter() { Step(ParentsSettings::MusicVolume, ParentsSettings::SetMusicVolume, -1); }
void ParentsCorner::MusicLouder() { Step(ParentsSettings::MusicVolume, ParentsSettings::SetMusicVolume, 1); }
void ParentsCorner::EffectsSofter() { Step(ParentsSettings::EffectsVolume, ParentsSettings::SetEffectsVolume, -1); }
void ParentsCorner::EffectsLouder() { Step(ParentsSettings::EffectsVolume, ParentsSettings::SetEffectsVolume, 1); }

void ParentsCorner::VoiceSofter() { Step(ParentsSettings::VoiceVolumePercent, ParentsSettings::SetVoiceVolume, -1); }
void ParentsCorner::VoiceLouder() { Step(ParentsSettings::VoiceVolumePercent, ParentsSettings::SetVoiceVolume, 1); }

void ParentsCorner::VoiceOnOff() {
    ParentsSettings::SetVoiceOn(!ParentsSettings::VoiceOn());
    ShowValues();
}

// The new state is the opposite of the stored preference, which is also what the label shows; the
// window itself is not asked.
void ParentsCorner::FullScreenOnOff() {
    ParentsSettings::SetFullScreen(!ParentsSettings::FullScreen());
    ShowValues();
}

// StepLanguage leaves the language alone if the new one cannot be used; ShowValues then writes the
// name of the language still in use.
void ParentsCorner::LanguageBack() {
    ParentsSettings::StepLanguage(-1);
    ShowValues();
}

void ParentsCorner::LanguageNext() {
    ParentsSettings::StepLanguage(1);
    ShowValues();
}

void ParentsCorner::QuitGame() { Engine::RequestQuit(); }

// The page is recognised by its address, so the argument must be one of the three members
// themselves. A copy of a Ref would match none of them and hide every page. A new page has to join
// this list, or it would stay visible beside the others.
void ParentsCorner::ShowPage(Ref<SceneObject>& page) {
    for (Ref<SceneObject>* p : {&settingsPage, &playPage, &historyPage}) SetShown(*p, p == &page);
}

void ParentsCorner::ShowPlayPage() { ShowPage(playPage); }
void ParentsCorner::ShowSettingsPage() { ShowPage(settingsPage); }
void ParentsCorner::ShowHistoryPage() { ShowPage(historyPage); }

void ParentsCorner::SwitchScanOnOff() {
    ParentsSettings::SetSwitchScan(!ParentsSettings::SwitchScan());
    ShowValues();
}

void ParentsCorner::LargerTargetsOnOff() {
    ParentsSettings::SetLargerTargets(!ParentsSettings::LargerTargets());
    ShowValues();
}

// The size of a step and the bounds of the limit are left to PlayTimeBudget; this only asks for
// one step down and shows what came of it.
void ParentsCorner::LimitLess() {
    PlayTimeBudget::StepLimit(-1);
    ShowValues();
}

void ParentsCorner::LimitMore() {
    PlayTimeBudget::StepLimit(1);
    ShowValues();
}

// Every label is read afresh from the settings after any change, so no button needs to know which
// labels depend on it. Labels the scene left unset are skipped.
void ParentsCorner::ShowValues() {
    if (musicValue) musicValue->text = Percent(ParentsSettings::MusicVolume());
    if (effectsValue) effectsValue->text = Percent(ParentsSettings::EffectsVolume());
    if (voiceValue) voiceValue->text = Percent(ParentsSettings::VoiceVolumePercent());
    ShowSwitch(voiceSwitchValue.get(), ParentsSettings::VoiceOn());
    ShowSwitch(fullScreenValue.get(), ParentsSettings::FullScreen());
    ShowSwitch(switchScanValue.get(), ParentsSettings::SwitchScan());
    ShowSwitch(largerTargetsValue.get(), ParentsSettings::LargerTargets());
    if (dailyLimitValue) dailyLimitValue->text = DailyLimit(PlayTimeBudget::LimitMinutes());
    // The name comes from the language in use and not from the stored key, which is absent until a
    // grown-up has chosen a language.
    if (languageValue) languageValue->text = Languages::NameOf(Language::Code());
}

}  // namespace md
