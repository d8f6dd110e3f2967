// SPDX-License-Identifier: MIT
// The words a popup reads aloud, and when it reads them.

#include "engine/audio/Speech.h"
#include "engine/core/Language.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/SpokenWords.h"
#include "shell/Voice.h"
#include "tests/shell/GameTest.h"

namespace md::test {
namespace {

// Opens a scene holding one bare panel, puts texts on it through AddText, and compares what the
// voice would read or is reading. WordsOf is asked directly for the collected words.
// SpeakWhenShown is tested by stepping frames, as it reacts to the panel's state over time and
// passes its words to Speech. The switch and volume test needs no panel and goes through
// SayToChild and the stored settings instead.
class SpokenWordsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The builder runs when the scene is opened, so panel is null until the Open below. That
        // is why texts are added in the tests and not here.
        DefineScene("MiniGameTest", [this] { panel = &SceneObject::Create("Panel"); });
        Open("MiniGameTest");
    }
    Text& AddText(const std::string& name, const std::string& words, SceneObject* parent = nullptr) {
        SceneObject& o = SceneObject::Create(name, (parent ? *parent : *panel).transform());
        Text& t = o.AddComponent<Text>();
        t.text = words;
        return t;
    }
    SceneObject* panel = nullptr;
};

// Five kinds of text must stay out of the reading or be tidied: the bare number 30, a label under
// a Button, a switched-off text and one scaled to nothing are left out. The body loses its outer
// spaces, and its line break becomes one space.
TEST_F(SpokenWordsTest, OnlyTheWordsAChildSeesAreReadEachEndingInAStop) {
    AddText("Header", "How to play");
    AddText("Body", "  Slice the fruit!\nDon't touch the bombs!  ");
    AddText("Score", "30");
    SceneObject& button = SceneObject::Create("ButtonOk", panel->transform());
    button.AddComponent<Button>();
    AddText("Label", "OK", &button);
    AddText("Off", "Hidden words").SetEnabled(false);
    AddText("Shrunk", "Closed words").transform().SetLocalScale({0, 0, 1});

    EXPECT_EQ(WordsOf(*panel), "How to play. Slice the fruit! Don't touch the bombs!");
    // The list of names narrows the reading to those objects, so the body is left out although it
    // is visible.
    EXPECT_EQ(WordsOf(*panel, {"Header"}), "How to play.");
}

// The voice reads what the panel shows: the texts in the language in use, whose words may have
// no letter of ASCII at all.
TEST_F(SpokenWordsTest, ThePanelIsReadInTheLanguageInUse) {
    AddText("Header", "How to play");
    AddText("Count", "Three");
    Language::Use("tr", std::make_shared<const Catalogue>(Catalogue::Parse("msgid \"\"\nmsgstr \"\"\n\n"
                                                                           "msgid \"How to play\"\nmsgstr \"Nasıl oynanır\"\n\n"
                                                                           "msgid \"Three\"\nmsgstr \"Üç\"\n",
                                                                           "tr.po")));
    // "Üç" has no ASCII letter and must still count as words, unlike the "30" above. A letter test
    // made for ASCII alone would drop it here.
    EXPECT_EQ(WordsOf(*panel), "Nasıl oynanır. Üç.");
    Language::Use(kEnglish, nullptr);
    // The same two Text objects give both readings, with nothing but the change of language in
    // between.
    EXPECT_EQ(WordsOf(*panel), "How to play. Three.");
}

TEST_F(SpokenWordsTest, APanelSpeaksWhenItShowsAgainWhenItsWordsChangeAndStopsWhenItGoes) {
    Text& text = AddText("Message", "Well done");
    panel->AddComponent<SpeakWhenShown>();
    Frames(1);
    EXPECT_FALSE(Speech::Speaking()) << "in its first frame a panel may still be hidden by its animations";
    Frames(1);
    EXPECT_EQ(Speech::Saying(), "Well done.");
    Frames(5);
    EXPECT_EQ(Speech::Said().size(), 1u) << "an unchanged panel is read once";

    text.text = "There are still items on your list";
    // One frame is enough now: the wait of the first frame applies to showing, not to a change of
    // words on a panel already shown.
    Frames(1);
    EXPECT_EQ(Speech::Saying(), "There are still items on your list.");

    panel->transform().SetLocalScale({0, 0, 1});  // closed to nothing, still switched on
    Frames(1);
    EXPECT_FALSE(Speech::Speaking());

    panel->transform().SetLocalScale({1, 1, 1});
    Frames(1);
    // The words are the same as before the close, yet they are spoken again, because closing ends
    // the showing they were read for.
    EXPECT_TRUE(Speech::Speaking());
    panel->SetActive(false);
    // No frame is stepped after SetActive, so the stop has to come from the deactivation itself
    // and cannot wait for a check made each frame.
    EXPECT_FALSE(Speech::Speaking());
}

TEST_F(SpokenWordsTest, TheVoiceFollowsItsSwitchTheSoundSwitchAndItsVolume) {
    struct Case {
        int audioOn, voiceOn;
        bool spoken;
    };
    for (const Case c : {Case{1, 1, true}, Case{0, 1, false}, Case{1, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "AudioOn " << c.audioOn << ", VoiceOn " << c.voiceOn);
        // Speech left from the case before would otherwise make a silent case look spoken.
        Speech::ResetForTests();
        SoundManager::audioOn = c.audioOn;
        Prefs::SetInt(kVoiceOnKey, c.voiceOn);
        SayToChild("Hello");
        EXPECT_EQ(Speech::Speaking(), c.spoken);
    }
    // The volume is stored as a percentage: 40 gives 0.4, 250 is held at 1.0, and a key that was
    // never stored means full volume.
    Prefs::SetInt(kVoiceVolumeKey, 40);
    EXPECT_FLOAT_EQ(VoiceVolume(), 0.4f);
    Prefs::SetInt(kVoiceVolumeKey, 250);
    EXPECT_FLOAT_EQ(VoiceVolume(), 1.0f);
    Prefs::DeleteKey(kVoiceVolumeKey);
    EXPECT_FLOAT_EQ(VoiceVolume(), 1.0f);
}

// The screen keeps the words as written; the voice says them right.
TEST_F(SpokenWordsTest, TheVoiceSaysAWrittenSlipInItsSpokenFormAndTheScreenKeepsTheText) {
    struct Case {
        const char* written;
        const char* spoken;
    };
    // The correction depends on the words around it: "it's open" stays while "it's place" changes.
    // The three dots already end a sentence, so no further stop is added.
    const Case cases[] = {
        {"Walk to the shop, it's open", "Walk to the shop, it's open."},  // right as it stands
        {"Congratulations!\nYou got every item back to it's place", "Congratulations! You got every item back to its place."},
        {"Your score is to low... Try again?", "Your score is too low... Try again?"},
    };
    Text& text = AddText("Message", "");
    panel->AddComponent<SpeakWhenShown>();
    // This frame uses up the silent first one while the text is empty, so each case below needs a
    // single frame to be spoken.
    Frames(1);
    for (const Case& c : cases) {
        text.text = c.written;
        Frames(1);
        EXPECT_EQ(Speech::Saying(), c.spoken);
        EXPECT_EQ(text.text, c.written);
    }
    panel->SetActive(false);
    Frames(1);
    EXPECT_FALSE(Speech::Speaking()) << "the words in their spoken form stop with the panel";
}

}  // namespace
}  // namespace md::test
