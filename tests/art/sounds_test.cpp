// SPDX-License-Identifier: MIT
// The game's sounds: each is there, lasts as long as it should, is never loud and never clicks.
// The sounds rendered from scores are read back from their files through SDL_mixer, as the game
// reads them.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "art/Art.h"
#include "engine/audio/SoundFiles.h"
#include "engine/audio/SoundLibrary.h"

namespace md {
namespace {

enum class Edges {
    Quiet,       // starts and ends in silence, rising gently
    Continuous,  // a loop that runs on through its seam, like a motor or the music
};

struct ClipSpec {
    const char* name;
    float minSeconds, maxSeconds;
    bool loops;
    Edges edges = Edges::Quiet;
};

// What the game expects of each sound: short effects, a tune of 15 to 40 s, and loops for the
// sounds that last as long as an action does.
const ClipSpec kSpecs[] = {
    {"ButtonClick", 0.02f, 0.2f, false},  {"MenuMusic", 15.0f, 40.0f, true, Edges::Continuous},  {"BasketDrag", 0.3f, 3.0f, true},
    {"ItemDrop", 0.05f, 1.0f, false},     {"ItemPick", 0.05f, 1.0f, false},   {"BasketFull", 0.2f, 2.0f, false},
    {"ItemDone", 0.2f, 2.0f, false},      {"CashRegister", 0.3f, 2.0f, false}, {"Coin", 0.1f, 1.0f, false},
    {"WinSound", 0.5f, 3.0f, false},      {"FailSound", 0.2f, 1.5f, false},   {"SliceFruit", 0.05f, 0.6f, false},
    {"SplashFruit", 0.1f, 1.0f, false},   {"Bomb", 0.3f, 2.0f, false},        {"Rubbing", 0.3f, 3.0f, true},
    {"Mixer", 0.3f, 3.0f, true, Edges::Continuous},                            {"Bite", 0.05f, 0.8f, false},
    {"FcCorrect", 0.1f, 1.5f, false},     {"FcWrong", 0.1f, 1.0f, false},     {"Star", 0.1f, 1.5f, false},
    {"Swipe", 0.05f, 0.8f, false},
};

void PrintTo(const ClipSpec& spec, std::ostream* out) { *out << spec.name; }

constexpr float kCeilingDb = -3.0f;  // never loud
constexpr int kNearSilence = 328;    // -40 dB of full scale: a step this small does not click

float Db(double amplitude) { return static_cast<float>(20.0 * std::log10(std::max(amplitude, 1e-9) / 32767.0)); }

// A sound as it is heard: mono samples at a rate.
struct Heard {
    int rate = 0;
    std::vector<int16_t> samples;
};

// A rendered sound read back from its file by SDL_mixer, opened (on the dummy driver) at the rate
// and channels of the files, so that the samples come out as they went in.
Heard ReadFile(const AudioClip& clip) {
    const auto path = LocateSoundFile(clip.file());
    if (path.empty()) {
        ADD_FAILURE() << clip.name() << ": " << clip.file() << " was not rendered";
        return {};
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());  // the way the game streams its music
    EXPECT_NE(music, nullptr) << path << ": " << Mix_GetError();
    Mix_FreeMusic(music);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);  // the way it loads an effect
    if (!chunk) {
        ADD_FAILURE() << path << " does not decode: " << Mix_GetError();
        return {};
    }
    Heard heard{score::kRenderedSampleRate, std::vector<int16_t>(chunk->alen / sizeof(int16_t))};
    std::memcpy(heard.samples.data(), chunk->abuf, heard.samples.size() * sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return heard;
}

Heard Hear(const AudioClip& clip) {
    if (!clip.file().empty()) return ReadFile(clip);
    return {clip.sampleRate(), clip.samples()};
}

int PeakOf(const Heard& sound) {
    int peak = 0;
    for (int16_t s : sound.samples) peak = std::max(peak, std::abs(int{s}));
    return peak;
}

double RmsOf(const Heard& sound) {
    double sum = 0;
    for (int16_t s : sound.samples) sum += double(s) * s;
    return std::sqrt(sum / static_cast<double>(std::max<size_t>(sound.samples.size(), 1)));
}

// The largest step between neighbouring samples within `samples` of either end.
int LargestStepNearEnds(const std::vector<int16_t>& s, size_t samples) {
    int step = 0;
    for (size_t i = 1; i < samples; ++i) {
        step = std::max(step, std::abs(s[i] - s[i - 1]));
        step = std::max(step, std::abs(s[s.size() - i] - s[s.size() - i - 1]));
    }
    return step;
}

class EachClip : public testing::TestWithParam<ClipSpec> {
protected:
    static void SetUpTestSuite() {
        RegisterGameArt();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(score::kRenderedSampleRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_EQ(rate, score::kRenderedSampleRate);
        ASSERT_EQ(channels, 1);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

TEST_P(EachClip, IsThereAndLastsAsLongAsItShould) {
    const ClipSpec& spec = GetParam();
    const AudioClipPtr clip = SoundLibrary::Get(spec.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), spec.name);
    EXPECT_GE(clip->Length(), spec.minSeconds);
    EXPECT_LE(clip->Length(), spec.maxSeconds);
    // A file lasts exactly as long as the game counts on when nobody hears it.
    const Heard heard = Hear(*clip);
    EXPECT_NEAR(static_cast<double>(heard.samples.size()) / heard.rate, clip->Length(), 1.0 / heard.rate);
}

TEST_P(EachClip, IsClearlyAudibleButNeverLoud) {
    const AudioClipPtr clip = SoundLibrary::Get(GetParam().name);
    ASSERT_NE(clip, nullptr);
    const Heard heard = Hear(*clip);
    ASSERT_FALSE(heard.samples.empty());
    EXPECT_LT(Db(PeakOf(heard)), kCeilingDb);
    EXPECT_GT(Db(PeakOf(heard)), -20.0f);
    EXPECT_GT(Db(RmsOf(heard)), -40.0f);
}

TEST_P(EachClip, StartsAndStopsWithoutAClick) {
    const ClipSpec& spec = GetParam();
    const AudioClipPtr clip = SoundLibrary::Get(spec.name);
    ASSERT_NE(clip, nullptr);
    const Heard heard = Hear(*clip);
    const auto& s = heard.samples;
    ASSERT_GT(s.size(), static_cast<size_t>(heard.rate / 50));
    if (spec.edges == Edges::Quiet) {
        EXPECT_LE(std::abs(s.front()), kNearSilence);
        EXPECT_LE(std::abs(s.back()), kNearSilence);
        // A gentle attack: nothing reaches half the peak within the first millisecond.
        const auto firstMs = s.begin() + heard.rate / 1000;
        const int loudest = *std::max_element(s.begin(), firstMs, [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
        EXPECT_LT(std::abs(loudest), PeakOf(heard) / 2);
    }
    if (spec.loops) {
        // Across the seam the wave moves no further than it does anywhere near it (20 ms).
        const int seam = std::abs(s.front() - s.back());
        EXPECT_LE(seam, LargestStepNearEnds(s, static_cast<size_t>(heard.rate / 50)));
    }
}

INSTANTIATE_TEST_SUITE_P(GameSounds, EachClip, testing::ValuesIn(kSpecs),
                         [](const testing::TestParamInfo<ClipSpec>& info) { return std::string(info.param.name); });

TEST(GameSounds, AreExactlyTheOnesTheGameNames) {
    RegisterGameArt();
    std::vector<std::string> expected, listed;
    for (const ClipSpec& spec : kSpecs) expected.emplace_back(spec.name);
    for (const std::string& name : SoundLibrary::Names()) listed.push_back(name);
    std::sort(expected.begin(), expected.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
}

}  // namespace
}  // namespace md
