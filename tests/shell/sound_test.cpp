// SPDX-License-Identifier: MIT
// The sound manager, the sound toggle, the swipe sound and the star sound, with the real
// persistent objects and a silent backend that records what played.

#include <algorithm>

#include "engine/audio/SoundLibrary.h"
#include "engine/ui/Image.h"
#include "shell/ScrollingSoundHandler.h"
#include "shell/SoundSettings.h"
#include "shell/Star1Sound.h"
#include "tests/shell/GameTest.h"

namespace md::test {
namespace {

// Each test opens one small scene, calls the shared manager or a component that uses it, then
// checks the audio sources, the backend's record of played clips or the captured log. The static
// switch audioOn and the stored "AudioOn" preference are shared between manager and toggle.
// Opening the scene reads the preference into the switch, so a test stores its value before
// opening, but writes audioOn directly only afterwards. The star tests reuse this scene and add a
// star of their own.
class SoundTest : public GameTest {
protected:
    // A scene with the sound manager and a sound toggle whose child 1 shows "sound on".
    void OpenWithToggle() {
        // The definition stays registered under its name, so a test can open the same scene again
        // without defining it twice.
        DefineScene("MiniGameTest", [] {
            EnsurePersistentObjects();
            SceneObject& toggle = SceneObject::Create("ButtonSound");
            // Creation order sets the child index: IconOff becomes child 0 and IconOn child 1.
            // Swapping the names would turn every picture check around.
            for (const char* name : {"IconOff", "IconOn"}) SceneObject::Create(name, toggle.transform()).AddComponent<Image>();
            toggle.AddComponent<SoundSettings>();
        });
        Open("MiniGameTest");
    }
    static SoundManager& Sound() { return SoundManager::Instance(); }
    // Whether the sound-on picture shows; the sound-off picture must show exactly when it does not.
    static bool SoundOnPictureShown() {
        const bool on = Object("ButtonSound/IconOn").Require<Image>().enabled();
        EXPECT_NE(Object("ButtonSound/IconOff").Require<Image>().enabled(), on) << "one picture at a time";
        return on;
    }
    // Calls the handler directly, with no pointer event. The tests below pin its steps: 1 goes to
    // 0, while 0 and 2 both go to 1.
    static void ToggleSound() { Object("ButtonSound").Require<SoundSettings>().AudioOnOff(); }
};

TEST_F(SoundTest, PersistentObjectsCarryOneSourcePerSoundWithItsClip) {
    OpenWithToggle();
    SoundManager& s = Sound();
    // Holds the addresses of the manager's references, so that an unset one is reported by its
    // clip name.
    const std::pair<const char*, Ref<AudioSource>*> sources[] = {
        {"ButtonClick", &s.buttonClick}, {"MenuMusic", &s.menuMusic},     {"BasketDrag", &s.basketDrag},
        {"ItemDrop", &s.itemDrop},       {"ItemPick", &s.itemPick},       {"BasketFull", &s.basketFull},
        {"ItemDone", &s.itemDone},       {"CashRegister", &s.cashRegister}, {"Coin", &s.coin},
        {"WinSound", &s.winSound},       {"FailSound", &s.failSound},     {"SliceFruit", &s.sliceFruit},
        {"SplashFruit", &s.splashFruit}, {"Bomb", &s.bomb},               {"Rubbing", &s.rubbing},
        {"Mixer", &s.mixer},             {"Bite", &s.bite},               {"FcCorrect", &s.fcCorrect},
        {"FcWrong", &s.fcWrong}};
    for (auto& [clip, source] : sources) {
        ASSERT_TRUE(*source) << clip;
        ASSERT_TRUE((*source)->clip) << clip;
        EXPECT_EQ((*source)->clip->name(), clip);
        EXPECT_EQ((*source)->gameObject().transform().parent(), &s.transform()) << clip;
    }
    EXPECT_TRUE(s.menuMusic->loop);
}

TEST_F(SoundTest, StartKeepsTheManagerAcrossScenesReadsTheSwitchAndKeepsTheScreenLit) {
    Prefs::SetInt("AudioOn", 0);
    OpenWithToggle();
    EXPECT_EQ(SoundManager::audioOn, 0);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    SoundManager* before = &Sound();
    // Building the scene again calls EnsurePersistentObjects a second time, which must find the
    // living manager and not make another.
    Open("MiniGameTest");
    EXPECT_EQ(&Sound(), before);
    EXPECT_EQ(Sound().gameObject().scene(), &SceneManager::PersistentScene());
}

TEST_F(SoundTest, EveryPlayHonoursTheSwitch) {
    OpenWithToggle();
    Sound().Play_Coin();
    EXPECT_TRUE(Played("Coin"));
    // Only exactly 1 counts as on; a plain non-zero test would let 2 and -1 play.
    for (int off : {0, 2, -1}) {
        SoundManager::audioOn = off;
        // Drops the coin played above, which would otherwise make the record non-empty.
        audio->ClearPlayed();
        Sound().Play_Coin();
        Sound().Play_WinSound();
        Sound().Play_MenuMusic();
        EXPECT_TRUE(audio->Played().empty()) << "audioOn " << off;
    }
}

TEST_F(SoundTest, SoundOffStopsNothingAndSwitchingOffStopsTheMusicFirst) {
    OpenWithToggle();
    Sound().Play_MenuMusic();
    ASSERT_TRUE(Sound().menuMusic->isPlaying());
    // The music has to stop while the switch is still 1, because a stop made at 0 is ignored, as
    // the rubbing sound shows below.
    ToggleSound();
    EXPECT_FALSE(Sound().menuMusic->isPlaying());
    EXPECT_EQ(SoundManager::audioOn, 0);
    EXPECT_FALSE(SoundOnPictureShown());
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs::GetInt("AudioOn", -1), 0);

    // While off, a stop does nothing: a looping sound started before keeps playing.
    SoundManager::audioOn = 1;
    Sound().Play_Rubbing();
    // Writing the switch directly skips the toggle's work on music, picture and preference, so
    // only the stop's own check is tested.
    SoundManager::audioOn = 0;
    Sound().Stop_Rubbing();
    EXPECT_TRUE(Sound().rubbing->isPlaying());

    ToggleSound();
    EXPECT_EQ(SoundManager::audioOn, 1);
    EXPECT_TRUE(Sound().menuMusic->isPlaying());
    EXPECT_TRUE(SoundOnPictureShown());
    EXPECT_EQ(Prefs::GetInt("AudioOn", -1), 1);
}

TEST_F(SoundTest, AStoredTwoPlaysNothingKeepsThePictureAndTheFirstTapTurnsSoundOn) {
    Prefs::SetInt("AudioOn", 2);
    OpenWithToggle();
    EXPECT_EQ(SoundManager::audioOn, 2);
    // The switch and the picture disagree here: 2 is not 1, so nothing plays, yet only 0 hides the
    // picture.
    EXPECT_TRUE(SoundOnPictureShown());
    Sound().Play_ButtonClick();
    EXPECT_FALSE(Played("ButtonClick"));

    ToggleSound();
    EXPECT_EQ(SoundManager::audioOn, 1);
    EXPECT_EQ(Prefs::GetInt("AudioOn"), 1);
    EXPECT_TRUE(Played("MenuMusic"));
}

TEST_F(SoundTest, ToggleStartHidesThePictureOnlyForAStoredZero) {
    Prefs::SetInt("AudioOn", 0);
    OpenWithToggle();
    EXPECT_FALSE(SoundOnPictureShown());
}

TEST_F(SoundTest, StopMixerLogsEvenWithSoundOff) {
    OpenWithToggle();
    SoundManager::audioOn = 0;
    Sound().Stop_Mixer();
    EXPECT_TRUE(Log::Captured("Mixer sound stopped"));
}

TEST_F(SoundTest, FadeOutStepsDownOncePerFrameThenStopsAndRestoresTheVolume) {
    OpenWithToggle();
    AudioSource& music = *Sound().menuMusic;
    music.SetVolume(1);
    Sound().Play_MenuMusic();
    // From volume 1 the fade gives 0.75 at once, then 0.5, 0.25 and 0 over three frames. The
    // source still plays at 0; one more frame stops it and puts back 1.
    Sound().StartRoutine(Sound().FadeOut(Ref<AudioSource>(&music), 0.25f));
    EXPECT_FLOAT_EQ(music.volume, 0.75f);  // the first step runs at once
    for (float expected : {0.5f, 0.25f, 0.0f}) {
        Frames(1);
        EXPECT_FLOAT_EQ(music.volume, expected);
        EXPECT_TRUE(music.isPlaying());
    }
    Frames(1);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume, 1.0f);
}

TEST_F(SoundTest, MuteAndUnmuteReachEverySource) {
    OpenWithToggle();
    Sound().MuteAllSounds();
    // Walking the children instead of naming the fields also covers a source added later.
    for (auto& child : Sound().transform().children()) EXPECT_TRUE(child->Require<AudioSource>().mute) << child->name();
    Sound().UnmuteAllSounds();
    for (auto& child : Sound().transform().children()) EXPECT_FALSE(child->Require<AudioSource>().mute) << child->name();
}

TEST_F(SoundTest, AnUnsetSourceIsAFaultOfTheScene) {
    OpenWithToggle();
    // Clears only the manager's reference; the child object stays in the scene.
    Sound().bite.reset();
    EXPECT_THROW(Sound().Play_Bite(), SceneError);
}

TEST_F(SoundTest, DraggingAListPlaysTheSwipeSoundUntilTheDragEnds) {
    OpenWithToggle();
    SceneObject& list = SceneObject::Create("List");
    auto& handler = list.AddComponent<ScrollingSoundHandler>();
    handler.OnBeginDrag({});
    EXPECT_TRUE(Sound().basketDrag->isPlaying());
    handler.OnEndDrag({});
    EXPECT_FALSE(Sound().basketDrag->isPlaying());
    auto lines = Log::TakeCaptured();
    auto play = std::find(lines.begin(), lines.end(), "Play swiping sound");
    auto stop = std::find(lines.begin(), lines.end(), "Stop swiping sound");
    // Both end checks are needed: a missing stop line gives end(), which lies after a found play
    // line and would pass the order check alone.
    EXPECT_TRUE(play != lines.end() && stop != lines.end() && play < stop);
}

class StarSoundTest : public SoundTest {
protected:
    // A star whose fourth child holds its own sound, playing when enabled.
    static AudioSource& MakeStar() {
        SceneObject& star = SceneObject::Create("Star");
        // Four parts give indices 0 to 3, so GetChild(3) below is the last one.
        for (int i = 0; i < 4; ++i) SceneObject::Create("Part" + std::to_string(i), star.transform());
        auto& source = star.transform().GetChild(3).gameObject().AddComponent<AudioSource>();
        source.clip = SoundLibrary::Get("Star");
        source.playOnAwake = true;
        // Disabled before Star1Sound is added, so an enabled source later shows that the star
        // switched it on.
        source.SetEnabled(false);
        star.AddComponent<Star1Sound>();
        return source;
    }
};

TEST_F(StarSoundTest, AStarChimesWhenSoundIsOn) {
    OpenWithToggle();
    AudioSource& source = MakeStar();
    Frames(1);
    EXPECT_TRUE(source.enabled());
    EXPECT_TRUE(Played("Star"));
}

TEST_F(StarSoundTest, AStarMadeWhileSoundIsOffStaysSilentAfterSoundComesBack) {
    OpenWithToggle();
    SoundManager::audioOn = 0;
    AudioSource& source = MakeStar();
    // This frame must pass while the switch is 0, so that the star meets it in that state.
    Frames(1);
    ToggleSound();
    Frames(2);
    // Turning sound on also starts the menu music, so the check asks for the star's clip and not
    // for an empty record.
    EXPECT_FALSE(source.enabled());
    EXPECT_FALSE(Played("Star"));
}

}  // namespace
}  // namespace md::test
