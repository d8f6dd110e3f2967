// SPDX-License-Identifier: MIT
#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/SilentBackend.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundRecipes.h"
#include "engine/audio/SynthKit.h"
#include "engine/core/Log.h"
#include "engine/data/SceneFiles.h"
#include "tests/support/LoggedFaults.h"

namespace md {
namespace {

// A long hum to loop and a short click that ends by itself.
synth::Track Hum() { return synth::Track::Of({.wave = synth::Wave::Triangle, .hz = 220, .seconds = 2.0f, .gain = 0.3f}); }
// The length of 0.06 s matters to AShortClipEndsByItself, which waits for this sound to run out.
synth::Track Click() { return synth::Track::Of({.hz = 1000, .seconds = 0.06f, .envelope = synth::Pluck(0.05f)}); }

// Runs on SDL's dummy audio driver (no sound card needed) unless the environment names another.
class MixerBackendTest : public testing::Test {
protected:
    // MixerSoundFileTest inherits this, so it runs once for each of the two suites and registers
    // the same names again in the same process.
    static void SetUpTestSuite() {
        RegisterSoundRecipe("TestHum", Hum);
        RegisterSoundRecipe("TestClick", Click);
    }
    void SetUp() override {
        // Has to come before a backend is made, since SDL reads the variable when it opens audio.
        // The final 0 leaves a value that is already set alone.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Starts every test with an empty log, so that checks for no messages, or for exactly one,
        // count this test's own.
        Log::ResetForTests();
        Log::StartCapture();
    }
    void TearDown() override { Log::TakeCaptured(); }
};

TEST_F(MixerBackendTest, OpensTheDeviceAndPlaysEveryClip) {
    auto audio = MakeMixerBackend();
    // ASSERT, because MakeMixerBackend answers a failed open with a SilentBackend, and the rest
    // would then say nothing about the mixer.
    ASSERT_EQ(dynamic_cast<SilentBackend*>(audio.get()), nullptr) << "device did not open";
    for (const std::string& name : SoundLibrary::Names()) {
        // Looped, so that even the shortest clip is still playing when the next lines ask.
        const VoiceId v = audio->Play(SoundLibrary::Get(name), 0.5f, true);
        EXPECT_NE(v, kNoVoice) << name;
        EXPECT_TRUE(audio->IsPlaying(v)) << name;
    }
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(MixerBackendTest, StopsVoicesAndTakesMoreChannelsWhenAllAreBusy) {
    auto audio = MakeMixerBackend();
    const AudioClipPtr music = SoundLibrary::Get("TestHum");
    std::vector<VoiceId> voices;
    // SDL_mixer starts with 8 channels by default, so 20 looping voices play together only if more
    // are allocated.
    for (int i = 0; i < 20; ++i) voices.push_back(audio->Play(music, 0.1f, true));
    for (VoiceId v : voices) EXPECT_TRUE(audio->IsPlaying(v));

    audio->SetVolume(voices[0], 0.3f);
    audio->SetMute(voices[1], true);
    EXPECT_TRUE(audio->IsPlaying(voices[1]));  // muted, still going
    audio->Stop(voices[2]);
    EXPECT_FALSE(audio->IsPlaying(voices[2]));
    // Stopping a voice a second time, or an id that was not handed out here, must do nothing;
    // voice 3 is checked afterwards to show that no other voice was hit.
    audio->Stop(voices[2]);
    audio->Stop(999);
    audio->Advance(0.02);
    EXPECT_TRUE(audio->IsPlaying(voices[3]));

    const VoiceId next = audio->Play(music, 1, false);
    // The new voice may take over the stopped one's channel but must get a fresh id. Otherwise the
    // old id would seem to play again, and stopping it would cut off the new sound.
    EXPECT_NE(next, voices[2]);
    EXPECT_FALSE(audio->IsPlaying(voices[2]));
    EXPECT_TRUE(audio->IsPlaying(next));
}

TEST_F(MixerBackendTest, AShortClipEndsByItself) {
    auto audio = MakeMixerBackend();
    const VoiceId click = audio->Play(SoundLibrary::Get("TestClick"), 1, false);
    // ASSERT, because a click that never started would skip the wait below and pass the last check
    // for nothing.
    ASSERT_TRUE(audio->IsPlaying(click));
    // The device plays in real time; give it ample time for a 60 ms click.
    for (int waited = 0; waited < 3000 && audio->IsPlaying(click); waited += 10) SDL_Delay(10);
    EXPECT_FALSE(audio->IsPlaying(click));
}

// Sound files among the test's own assets: a chime 0.4 s long, and a file that is no sound.
class MixerSoundFileTest : public MixerBackendTest {
protected:
    void SetUp() override {
        MixerBackendTest::SetUp();
        // The library gets a plain pointer to this fixture's member, so it is valid only while the
        // test lives.
        SceneFiles::SetCurrent(&files);
    }
    void TearDown() override {
        // Cleared before the fixture and its files are destroyed, or the pointer would dangle into
        // the next test.
        SceneFiles::SetCurrent(nullptr);
        MixerBackendTest::TearDown();
    }
    // The file name doubles as the clip's name. The 0.4 s is stated, not read from the file, so
    // clips for missing or broken files can be built too.
    static AudioClipPtr FileClip(const char* file) { return std::make_shared<AudioClip>(file, file, 0.4f); }
    SceneFiles files{MD_TEST_DATA_DIR};
    AudioClipPtr chime = FileClip("sounds/TestChime.ogg");
};

TEST_F(MixerSoundFileTest, PlaysAOneShotFileThatEndsByItself) {
    auto audio = MakeMixerBackend();
    const VoiceId once = audio->Play(chime, 1, false);
    ASSERT_TRUE(audio->IsPlaying(once));
    for (int waited = 0; waited < 3000 && audio->IsPlaying(once); waited += 10) SDL_Delay(10);
    EXPECT_FALSE(audio->IsPlaying(once));
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(MixerSoundFileTest, PlaysALoopingFileAsTheOneMusic) {
    auto audio = MakeMixerBackend();
    const VoiceId first = audio->Play(chime, 0.5f, true);
    const VoiceId effect = audio->Play(chime, 1, false);  // a chunk beside the music
    // Still playing although the same clip was started once more: a one-shot file does not take
    // the music's place, only another looping one does.
    ASSERT_TRUE(audio->IsPlaying(first));
    audio->SetVolume(first, 0.2f);
    audio->SetMute(first, true);
    // 500 ms is longer than the 400 ms chime, so without looping the music would have ended by the
    // next check.
    SDL_Delay(500);
    EXPECT_TRUE(audio->IsPlaying(first));  // past its end: it loops

    const VoiceId second = audio->Play(chime, 0.5f, true);
    EXPECT_NE(second, first);
    EXPECT_FALSE(audio->IsPlaying(first));  // the new music took its place
    EXPECT_TRUE(audio->IsPlaying(second));
    audio->Stop(first);  // a voice that was replaced stops nothing
    EXPECT_TRUE(audio->IsPlaying(second));
    audio->Stop(second);
    audio->Advance(0.02);
    EXPECT_FALSE(audio->IsPlaying(second));
    // This one-shot began before the 500 ms wait and has had time to run out, so the call also
    // covers stopping a voice that has ended.
    audio->Stop(effect);
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(MixerSoundFileTest, AFileMissingOrUnreadableStaysSilentAndIsReportedOnce) {
    const struct {
        const char* file;
        const char* warning;
    } cases[] = {{"sounds/TestMissing.ogg", "has no file sounds/TestMissing.ogg in " MD_TEST_DATA_DIR},
                 {"sounds/TestBroken.ogg", "cannot be read from " MD_TEST_DATA_DIR "/sounds/TestBroken.ogg"}};
    // One backend serves all four rounds, two files each played once and looping.
    auto audio = MakeMixerBackend();
    for (const auto& c : cases) {
        for (const bool loop : {false, true}) {
            SCOPED_TRACE(std::string(c.file) + (loop ? " looping" : " once"));
            test::ExpectLoggedWarning(c.warning);
            const AudioClipPtr clip = FileClip(c.file);
            EXPECT_EQ(audio->Play(clip, 1, loop), kNoVoice);
            // The second try with the same clip must fail without a new message. The next round
            // makes a new clip for the same file and expects a warning again, so the report is
            // remembered per clip, not per file name.
            EXPECT_EQ(audio->Play(clip, 1, loop), kNoVoice);
            const auto logged = Log::TakeCaptured();
            // ASSERT guards the logged[0] below. Taking the captured lines also empties them, so
            // each round counts from zero.
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_NE(logged[0].find(c.warning), std::string::npos) << logged[0];
        }
    }
}

TEST_F(MixerBackendTest, GivesASilentBackendWhenTheDeviceIsTaken) {
    test::ExpectLoggedWarning("The audio device is already in use");
    auto first = MakeMixerBackend();
    auto second = MakeMixerBackend();
    EXPECT_NE(dynamic_cast<SilentBackend*>(second.get()), nullptr);
    EXPECT_TRUE(Log::CapturedContaining("already in use"));

    // Destroying the first backend must free the device before the third is made. The second is
    // still alive here, but being silent it holds no device.
    first.reset();
    auto third = MakeMixerBackend();
    EXPECT_EQ(dynamic_cast<SilentBackend*>(third.get()), nullptr);
}

TEST_F(MixerBackendTest, FallsBackToSilenceWithoutADevice) {
    test::ExpectLoggedWarning("the game runs without sound");
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto audio = MakeMixerBackend();
    // Put back as soon as the backend is made: SetUp does not overwrite an existing value, so the
    // bad name would stay for later tests.
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);

    EXPECT_NE(dynamic_cast<SilentBackend*>(audio.get()), nullptr);
    EXPECT_TRUE(Log::CapturedContaining("without sound"));
    // kNoVoice means that a sound could not start, so the silent backend has to hand out real
    // voice ids for callers to carry on unchanged.
    EXPECT_NE(audio->Play(SoundLibrary::Get("TestClick"), 1, false), kNoVoice);  // and it still works
}

}  // namespace
}  // namespace md
