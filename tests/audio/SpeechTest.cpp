// SPDX-License-Identifier: MIT
#include "engine/audio/Speech.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"

namespace md {
namespace {

// The fake voice's samples per second: kRate / 2 samples make a phrase of half a second.
constexpr int kRate = 8000;

// Half a second of samples per phrase, or nothing for "unsayable"; holds back while it is held.
class FakeVoice final : public SpeechSynthesiser {
public:
    // The state lives in the fixture because Speech takes ownership of the voice itself. It also
    // lets a test hand over a second voice that reports to the same counter. The count is atomic
    // since tests read it without the lock while the speech thread may raise it.
    struct Shared {
        std::atomic<int> calls{0};
        std::mutex mutex;
        std::condition_variable released;
        bool held = false;
    };
    explicit FakeVoice(Shared& shared) : shared_(shared) {}

    // The call is counted before the wait, so a test can tell that synthesis has begun while it is
    // still held. The wait checks the flag itself, so a release that came earlier, or a spurious
    // wake-up, does no harm.
    AudioClipPtr Synthesise(const std::string& phrase) override {
        ++shared_.calls;
        std::unique_lock lock(shared_.mutex);
        shared_.released.wait(lock, [this] { return !shared_.held; });
        if (phrase == "unsayable") return nullptr;
        return std::make_shared<AudioClip>(phrase, kRate, AudioClip::Samples(kRate / 2, 100));
    }

private:
    Shared& shared_;
};

class SpeechTest : public testing::Test {
protected:
    // The plain pointer is taken before the move, since afterwards the backend belongs to the
    // audio system and the tests still need to read its record.
    void SetUp() override {
        auto backend = std::make_unique<SilentBackend>();
        audio = backend.get();
        SetAudioBackend(std::move(backend));
        Speech::SetSynthesiser(std::make_unique<FakeVoice>(voice));
    }
    // Release comes first: a synthesis still waiting on the condition could not end otherwise.
    // Speech is then reset while the shared state its voice refers to still exists.
    void TearDown() override {
        Release();
        Speech::ResetForTests();
        SetAudioBackend(nullptr);
    }

    // Waits for the speech thread to finish the phrase, then runs a frame.
    static void WhenMade(const std::string& phrase) {
        // Looks once a millisecond, up to 5000 times, so a phrase that never arrives fails the
        // test's checks instead of hanging it. The frame of zero seconds lets the game's thread
        // take up the finished clip without moving time.
        for (int i = 0; i < 5000 && !Speech::IsCached(phrase); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frame(0);
    }
    // The voices move on first, so Speech runs its step after those that end in this frame have
    // ended.
    static void Frame(double seconds) {
        Audio().Advance(seconds);
        Speech::Advance(seconds);
    }
    void Hold() {
        std::lock_guard lock(voice.mutex);
        voice.held = true;
    }
    void Release() {
        {
            std::lock_guard lock(voice.mutex);
            voice.held = false;
        }
        // Notified after the lock is let go, so the woken thread can take the mutex at once.
        voice.released.notify_all();
    }
    // Works by phrase because the fake voice names each clip after the phrase it says.
    int Plays(const std::string& clip) const {
        int n = 0;
        for (auto& p : audio->Played()) n += p.clip == clip;
        return n;
    }

    FakeVoice::Shared voice;
    SilentBackend* audio = nullptr;
};

// A long run keeps the record of what was said bounded: the last hundred phrases.
TEST_F(SpeechTest, TheRecordOfWhatWasSaidKeepsTheLastHundred) {
    Speech::SetSynthesiser(nullptr);
    for (int i = 0; i < 250; ++i) Speech::Say("phrase " + std::to_string(i), 1.0f);
    ASSERT_EQ(Speech::Said().size(), 100u);
    EXPECT_EQ(Speech::Said().front(), "phrase 150");
    EXPECT_EQ(Speech::Said().back(), "phrase 249");
}

TEST_F(SpeechTest, APhraseSoundsOnceItsVoiceIsMadeAndIsSaidUntilTheVoiceEnds) {
    Speech::Say("Tap to start!", 0.8f);
    EXPECT_EQ(Speech::Saying(), "Tap to start!");
    WhenMade("Tap to start!");
    ASSERT_EQ(Plays("Tap to start!"), 1);
    EXPECT_FLOAT_EQ(audio->Played().back().volume, 0.8f);

    // The phrase lasts 0.5 seconds: at 0.3 it is still being said, at 0.6 it is over.
    Frame(0.3);
    EXPECT_TRUE(Speech::Speaking());
    Frame(0.3);
    EXPECT_FALSE(Speech::Speaking());
    EXPECT_EQ(Speech::Said(), std::vector<std::string>{"Tap to start!"});
}

TEST_F(SpeechTest, ACachedPhraseSoundsAtOnceWithoutASecondSynthesis) {
    Speech::Say("Well done!", 1);
    WhenMade("Well done!");
    Speech::Say("Well done!", 1);
    // No frame has run since the second Say, so a cached phrase starts within the call itself.
    EXPECT_EQ(Plays("Well done!"), 2);
    EXPECT_EQ(voice.calls, 1);
}

TEST_F(SpeechTest, ANewPhraseOrAStopSilencesTheVoice) {
    Speech::Say("first", 1);
    WhenMade("first");
    Speech::Say("second", 1);
    // The second may already sound: its synthesis can finish before Say returns.
    EXPECT_EQ(Plays("first"), 1);
    // The backend's ids are counted on here: 1 is the first voice it started, and 2, checked
    // below, the second.
    EXPECT_FALSE(audio->IsPlaying(1)) << "the first voice still plays";
    EXPECT_EQ(Speech::Saying(), "second");
    WhenMade("second");
    EXPECT_EQ(Plays("second"), 1);

    Speech::Stop();
    EXPECT_FALSE(Speech::Speaking());
    EXPECT_FALSE(audio->IsPlaying(2));
}

TEST_F(SpeechTest, ASlowVoiceNeverHoldsUpTheFrameAndAPhraseStoppedMeanwhileIsNeverHeard) {
    Hold();
    Speech::Say("slow words", 1);
    // Waits until the speech thread is inside Synthesise, so that the Stop below falls in the
    // middle of the work and not before it.
    for (int i = 0; i < 5000 && voice.calls == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Only this thread can release the voice, so a Say or a frame that waited for it would hang
    // the test here.
    for (int i = 0; i < 10; ++i) Frame(1.0 / 60);  // returns while the speech thread is held
    EXPECT_EQ(Speech::Saying(), "slow words");
    Speech::Stop();
    Release();
    // The frame run once the voice is cached is the moment when a phrase still wanted would start.
    WhenMade("slow words");
    EXPECT_TRUE(audio->Played().empty());
    EXPECT_TRUE(Speech::IsCached("slow words")) << "the finished voice is kept for the next time";
}

TEST_F(SpeechTest, APhraseTheVoiceCannotSayEndsQuietly) {
    Speech::Say("unsayable", 1);
    // Watches Speaking and not the cache, because this phrase yields no clip. Frames have to run
    // in the loop for the failure to be noticed.
    for (int i = 0; i < 5000 && Speech::Speaking(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frame(0);
    }
    EXPECT_FALSE(Speech::Speaking());
    EXPECT_TRUE(audio->Played().empty());
}

// The browser fetches a language's voice after the language is chosen: what was being said
// meanwhile sounds once the voice is there, said once, and a quiet game stays quiet.
TEST_F(SpeechTest, AVoiceThatComesLateSaysThePhraseBeingSaidFromItsStart) {
    // With no voice the phrase still counts as being said, and that is what the late voice picks
    // up. It is played at the volume first asked for and is not recorded a second time.
    Speech::SetSynthesiser(nullptr);
    Speech::Say("Toca para empezar", 0.7f);
    Speech::SetLateSynthesiser(std::make_unique<FakeVoice>(voice));
    EXPECT_EQ(Speech::Saying(), "Toca para empezar");
    WhenMade("Toca para empezar");
    ASSERT_EQ(Plays("Toca para empezar"), 1);
    EXPECT_FLOAT_EQ(audio->Played().back().volume, 0.7f);
    EXPECT_EQ(Speech::Said(), std::vector<std::string>{"Toca para empezar"});

    // Nothing is being said now, so another late voice has nothing to repeat and the count of
    // plays stays at one.
    Speech::Stop();
    Speech::SetLateSynthesiser(std::make_unique<FakeVoice>(voice));
    Frame(0);
    EXPECT_FALSE(Speech::Speaking());
    EXPECT_EQ(audio->Played().size(), 1u);
}

TEST(SpeechWithoutAVoice, RecordsAndLogsEachPhraseAndCountsItAsSaidForAboutItsLength) {
    // This test has no fixture to set things up, so it clears whatever voice and record earlier
    // tests left in Speech.
    Speech::ResetForTests();
    Log::StartCapture();
    Speech::Say("Drag the apple into the basket", 1);  // six words at a slow pace
    EXPECT_TRUE(Log::Captured("say: Drag the apple into the basket"));
    // The six words count as said for more than two seconds and no more than three, timed by
    // Advance alone as there is no clip to follow.
    Speech::Advance(2.0);
    EXPECT_TRUE(Speech::Speaking());
    Speech::Advance(1.0);
    EXPECT_FALSE(Speech::Speaking());

    Speech::Say("Hello", 1);
    // An empty phrase ends the one before it and is left out of the record.
    Speech::Say("", 1);  // only stops
    EXPECT_FALSE(Speech::Speaking());
    EXPECT_EQ(Speech::Said(), (std::vector<std::string>{"Drag the apple into the basket", "Hello"}));
    Log::TakeCaptured();
    Speech::ResetForTests();
}

}  // namespace
}  // namespace md
