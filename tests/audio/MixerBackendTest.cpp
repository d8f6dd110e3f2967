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
#include "tests/support/LoggedFaults.h"

namespace md {
namespace {

// A long hum to loop and a short click that ends by itself.
synth::Track Hum() { return synth::Track::Of({.wave = synth::Wave::Triangle, .hz = 220, .seconds = 2.0f, .gain = 0.3f}); }
synth::Track Click() { return synth::Track::Of({.hz = 1000, .seconds = 0.06f, .envelope = synth::Pluck(0.05f)}); }

// Runs on SDL's dummy audio driver (no sound card needed) unless the environment names another.
class MixerBackendTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterSoundRecipe("TestHum", Hum);
        RegisterSoundRecipe("TestClick", Click);
    }
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Log::ResetForTests();
        Log::StartCapture();
    }
    void TearDown() override { Log::TakeCaptured(); }
};

TEST_F(MixerBackendTest, OpensTheDeviceAndPlaysEveryClip) {
    auto audio = MakeMixerBackend();
    ASSERT_EQ(dynamic_cast<SilentBackend*>(audio.get()), nullptr) << "device did not open";
    for (const std::string& name : SoundLibrary::Names()) {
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
    for (int i = 0; i < 20; ++i) voices.push_back(audio->Play(music, 0.1f, true));
    for (VoiceId v : voices) EXPECT_TRUE(audio->IsPlaying(v));

    audio->SetVolume(voices[0], 0.3f);
    audio->SetMute(voices[1], true);
    EXPECT_TRUE(audio->IsPlaying(voices[1]));  // muted, still going
    audio->Stop(voices[2]);
    EXPECT_FALSE(audio->IsPlaying(voices[2]));
    audio->Stop(voices[2]);
    audio->Stop(999);
    audio->Advance(0.02);
    EXPECT_TRUE(audio->IsPlaying(voices[3]));

    const VoiceId next = audio->Play(music, 1, false);
    EXPECT_NE(next, voices[2]);
    EXPECT_FALSE(audio->IsPlaying(voices[2]));
    EXPECT_TRUE(audio->IsPlaying(next));
}

TEST_F(MixerBackendTest, AShortClipEndsByItself) {
    auto audio = MakeMixerBackend();
    const VoiceId click = audio->Play(SoundLibrary::Get("TestClick"), 1, false);
    ASSERT_TRUE(audio->IsPlaying(click));
    // The device plays in real time; give it ample time for a 60 ms click.
    for (int waited = 0; waited < 3000 && audio->IsPlaying(click); waited += 10) SDL_Delay(10);
    EXPECT_FALSE(audio->IsPlaying(click));
}

TEST_F(MixerBackendTest, GivesASilentBackendWhenTheDeviceIsTaken) {
    test::ExpectLoggedWarning("The audio device is already in use");
    auto first = MakeMixerBackend();
    auto second = MakeMixerBackend();
    EXPECT_NE(dynamic_cast<SilentBackend*>(second.get()), nullptr);
    EXPECT_TRUE(Log::CapturedContaining("already in use"));

    first.reset();
    auto third = MakeMixerBackend();
    EXPECT_EQ(dynamic_cast<SilentBackend*>(third.get()), nullptr);
}

TEST_F(MixerBackendTest, FallsBackToSilenceWithoutADevice) {
    test::ExpectLoggedWarning("the game runs without sound");
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto audio = MakeMixerBackend();
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);

    EXPECT_NE(dynamic_cast<SilentBackend*>(audio.get()), nullptr);
    EXPECT_TRUE(Log::CapturedContaining("without sound"));
    EXPECT_NE(audio->Play(SoundLibrary::Get("TestClick"), 1, false), kNoVoice);  // and it still works
}

}  // namespace
}  // namespace md
