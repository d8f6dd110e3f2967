// SPDX-License-Identifier: MIT
// Every mini-game of the build list, as it ships: its tutorial's words are spoken when it opens
// and stop when it closes; with the sound or the voice off nothing is spoken.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/Speech.h"
#include "engine/ui/Text.h"
#include "shell/Voice.h"
#include "tests/shell/GameTest.h"

namespace md::test {
namespace {

constexpr const char* kTutorial = "Canvas/PopUps/PopUpTutorial";
constexpr const char* kTutorialText = "Canvas/PopUps/PopUpTutorial/AnimationHolder/Body/ContentHolder/TextBG/TextTutorial";
constexpr const char* kTutorialClose = "Canvas/PopUps/PopUpTutorial/AnimationHolder/Body/ButtonsHolder/ButtonClose";

class SpokenTutorial : public GameTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        const std::string scene = GetParam();
        DefineSceneFromFile(scene);
    }

    // The first visit ever: the tutorial opens by itself.
    void OpenFirstTime() {
        Open(GetParam());
        Seconds(1.0f);
    }
    // The tutorial's paragraph as one line, as the voice reads it.
    static std::string TutorialText() {
        std::string text = Object(kTutorialText).Require<Text>().text;
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
};

TEST_P(SpokenTutorial, TheTutorialIsSpokenWhenItOpensAndStopsWhenItCloses) {
    OpenFirstTime();
    ASSERT_TRUE(Active(kTutorial));
    EXPECT_NE(Speech::Saying().find(TutorialText()), std::string::npos) << "saying: " << Speech::Saying();
    EXPECT_TRUE(Log::CapturedContaining("say: "));

    Tap(kTutorialClose);
    Seconds(1.0f);
    EXPECT_EQ(Speech::Saying().find(TutorialText()), std::string::npos) << "still saying: " << Speech::Saying();
}

TEST_P(SpokenTutorial, NothingIsSpokenWithTheSoundOrTheVoiceOff) {
    for (const char* key : {"AudioOn", kVoiceOnKey}) {
        SCOPED_TRACE(key);
        Prefs::ResetInMemory();
        Prefs::SetInt(key, 0);
        ResetGameState();
        OpenFirstTime();
        ASSERT_TRUE(Active(kTutorial));
        EXPECT_TRUE(Speech::Said().empty()) << "said: " << Speech::Said().front();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMiniGame, SpokenTutorial, ::testing::ValuesIn(MiniGameScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace md::test
