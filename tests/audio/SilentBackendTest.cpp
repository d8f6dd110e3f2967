// SPDX-License-Identifier: MIT
#include "engine/audio/SilentBackend.h"

#include <gtest/gtest.h>

namespace md {
namespace {

// The clip holds its samples from the start, at 44100 a second: 0.5 seconds gives 22050 of them,
// all of the same value. A fraction of a sample is cut off by the cast.
AudioClipPtr ClipOf(const char* name, float seconds) {
    return std::make_shared<AudioClip>(name, 44100, AudioClip::Samples(static_cast<size_t>(seconds * 44100), 100));
}

// GoogleTest builds a new fixture for each test, so every test begins with its own backend, with
// the clock at 0 and nothing recorded.
class SilentBackendTest : public testing::Test {
protected:
    SilentBackend audio;
    AudioClipPtr oneSecond = ClipOf("OneSecond", 1.0f);
};

TEST_F(SilentBackendTest, AVoiceEndsAfterItsClipUnlessItLoops) {
    const VoiceId once = audio.Play(oneSecond, 1, false);
    const VoiceId looped = audio.Play(oneSecond, 1, true);
    audio.Advance(0.6);
    EXPECT_TRUE(audio.IsPlaying(once));
    EXPECT_NEAR(audio.Find(once)->position, 0.6, 1e-9);
    // 0.6 + 0.4 reaches the clip's length exactly, and that already counts as its end: a voice
    // does not need a further step to finish.
    audio.Advance(0.4);
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_EQ(audio.Find(once), nullptr);

    // The looping voice has 1.0 second behind it here. Ten steps of 0.25 bring it to 3.5, which
    // leaves 0.5 after the whole turns. Quarter seconds are exact in binary, so the position can
    // be compared without a tolerance.
    for (int frame = 0; frame < 10; ++frame) audio.Advance(0.25);
    EXPECT_TRUE(audio.IsPlaying(looped));
    EXPECT_EQ(audio.Find(looped)->position, 0.5);  // three and a half turns in all
}

// Nobody hears the silent backend: a looping clip still to be made (the music) stays unmade, while
// a clip that ends must be made to know when it ends.
TEST_F(SilentBackendTest, MakesAClipOnlyWhenItsLengthMatters) {
    // Both clips count into this one number, so the final 1 shows that the chime was made and the
    // music was not.
    int made = 0;
    const auto lazyClip = [&made](const char* name) {
        return std::make_shared<AudioClip>(name, 44100, std::function<AudioClip::Samples()>([&made] {
                                               ++made;
                                               return AudioClip::Samples(44100, 100);
                                           }));
    };
    const AudioClipPtr music = lazyClip("Music"), chime = lazyClip("Chime");
    const VoiceId looped = audio.Play(music, 1, true);
    // One and a half seconds go by, longer than the clip would last, and still nothing asks for
    // its samples.
    for (int frame = 0; frame < 6; ++frame) audio.Advance(0.25);
    EXPECT_TRUE(audio.IsPlaying(looped));
    EXPECT_FALSE(music->IsMade());
    EXPECT_EQ(made, 0);

    const VoiceId once = audio.Play(chime, 1, false);
    // The clip is made during Play itself, before any time passes, because the voice's end depends
    // on its length.
    EXPECT_TRUE(chime->IsMade());
    audio.Advance(1.0);
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_EQ(made, 1);

    // The time spent unmade is not lost: 1.5 + 1.0 + 0.25 gives 2.75 seconds, and with a length of
    // 1 second now known the position becomes 0.75.
    music->samples();  // someone asks for them after all: turns are counted again
    audio.Advance(0.25);
    EXPECT_EQ(audio.Find(looped)->position, 0.75);
}

// A sound file plays for the length it was registered with; its file is never looked for.
TEST_F(SilentBackendTest, PlaysASoundFileForItsLengthWithoutReadingIt) {
    const auto file = std::make_shared<AudioClip>("Chime", "sounds/NowhereToBeFound.ogg", 0.5f);
    const VoiceId once = audio.Play(file, 1, false);
    const VoiceId looped = audio.Play(file, 1, true);
    audio.Advance(0.4);
    EXPECT_TRUE(audio.IsPlaying(once));
    audio.Advance(0.1);
    EXPECT_FALSE(audio.IsPlaying(once));
    // In all 0.7 seconds have passed for the 0.5 second clip, so the looping voice is 0.2 into its
    // second turn. The tolerance takes up the rounding of these decimal steps.
    audio.Advance(0.2);
    EXPECT_TRUE(audio.IsPlaying(looped));
    EXPECT_NEAR(audio.Find(looped)->position, 0.2, 1e-6);
    EXPECT_TRUE(audio.WasPlayed("Chime"));
    // A length of zero gives no voice at all, even though the clip has a name and a file.
    EXPECT_EQ(audio.Play(std::make_shared<AudioClip>("Nothing", "sounds/Nothing.ogg", 0.0f), 1, false), kNoVoice);
}

TEST_F(SilentBackendTest, StopEndsOnlyThatVoice) {
    // One clip can sound in several voices at once. Each Play gives its own id, and stopping goes
    // by that id and not by the clip.
    const VoiceId a = audio.Play(oneSecond, 1, true);
    const VoiceId b = audio.Play(oneSecond, 1, true);
    audio.Stop(a);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    audio.Stop(a);          // again: nothing
    audio.Stop(kNoVoice);   // never played: nothing
    audio.Stop(12345);
    EXPECT_TRUE(audio.IsPlaying(b));
}

TEST_F(SilentBackendTest, IdsAreNeverReused) {
    const VoiceId first = audio.Play(oneSecond, 1, false);
    audio.Stop(first);
    const VoiceId second = audio.Play(oneSecond, 1, false);
    EXPECT_NE(first, kNoVoice);
    EXPECT_NE(second, first);
    // Were the id handed out again, a caller still holding the first one would now see, and could
    // stop, a voice that is not its own.
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_TRUE(audio.IsPlaying(second));
}

TEST_F(SilentBackendTest, VolumeIsClampedAndMuteKeepsIt) {
    // Volumes are held within 0 to 1 both when a voice starts and when it is changed: 1.7 becomes
    // 1 here, and -1 becomes 0 below.
    const VoiceId v = audio.Play(oneSecond, 1.7f, true);
    EXPECT_EQ(audio.Find(v)->volume, 1.0f);
    audio.SetVolume(v, 0.25f);
    // Mute is a flag beside the volume and does not set it to 0, so unmuting needs no remembered
    // level.
    audio.SetMute(v, true);
    EXPECT_TRUE(audio.Find(v)->muted);
    EXPECT_EQ(audio.Find(v)->volume, 0.25f);
    EXPECT_TRUE(audio.IsPlaying(v));  // muted voices go on playing
    audio.SetMute(v, false);
    audio.SetVolume(v, -1.0f);
    EXPECT_FALSE(audio.Find(v)->muted);
    EXPECT_EQ(audio.Find(v)->volume, 0.0f);
}

TEST_F(SilentBackendTest, ChangesToEndedVoicesAreIgnored) {
    const VoiceId v = audio.Play(oneSecond, 1, false);
    // Two seconds take the one-second clip well past its end. Its id then finds no voice, and
    // changes made through it must do nothing.
    audio.Advance(2);
    audio.SetVolume(v, 0.5f);
    audio.SetMute(v, true);
    EXPECT_FALSE(audio.IsPlaying(v));
    EXPECT_EQ(audio.Find(v), nullptr);
}

TEST_F(SilentBackendTest, RecordsEveryPlayWithItsTime) {
    audio.Play(ClipOf("FailSound", 0.5f), 0.8f, false);
    audio.Advance(1.5);
    audio.Play(oneSecond, 1, true);
    // The same clip played twice at the same moment gives two entries: plays are not merged, which
    // is why three are expected.
    audio.Play(oneSecond, 1, false);

    const auto& played = audio.Played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "FailSound");
    EXPECT_EQ(played[0].time, 0.0);
    EXPECT_EQ(played[0].volume, 0.8f);
    EXPECT_FALSE(played[0].loop);
    EXPECT_EQ(played[1].clip, "OneSecond");
    EXPECT_EQ(played[1].time, 1.5);
    EXPECT_TRUE(played[1].loop);
    // Playing takes no time of its own; the clock moves by what Advance is given.
    EXPECT_EQ(audio.Now(), 1.5);
    EXPECT_TRUE(audio.WasPlayed("FailSound"));
    EXPECT_FALSE(audio.WasPlayed("WinSound"));

    audio.ClearPlayed();
    EXPECT_TRUE(audio.Played().empty());
    EXPECT_FALSE(audio.WasPlayed("FailSound"));
}

TEST_F(SilentBackendTest, NothingPlaysWithoutAClip) {
    EXPECT_EQ(audio.Play(nullptr, 1, false), kNoVoice);
    // A clip made without name or samples is refused like a null one, and neither attempt enters
    // the record.
    EXPECT_EQ(audio.Play(std::make_shared<AudioClip>(), 1, true), kNoVoice);
    EXPECT_TRUE(audio.Played().empty());
    EXPECT_FALSE(audio.IsPlaying(kNoVoice));
}

TEST_F(SilentBackendTest, TimeOnlyMovesForward) {
    const VoiceId v = audio.Play(oneSecond, 1, false);
    audio.Advance(0.5);
    // A negative or zero step changes neither the clock nor the voices, so both stay at the 0.5
    // reached before.
    audio.Advance(-3);
    audio.Advance(0);
    EXPECT_EQ(audio.Now(), 0.5);
    EXPECT_NEAR(audio.Find(v)->position, 0.5, 1e-9);
}

}  // namespace
}  // namespace md
