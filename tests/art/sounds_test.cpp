// SPDX-License-Identifier: MIT
// The game's sounds: each is there, lasts as long as it should, is never loud and never clicks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "art/Art.h"
#include "engine/audio/SoundLibrary.h"

namespace md {
namespace {

enum class Edges {
    Quiet,       // starts and ends in silence, rising gently
    Continuous,  // a loop that runs on through its seam, like a motor
};

struct ClipSpec {
    const char* name;
    float minSeconds, maxSeconds;
    bool loops;
    Edges edges = Edges::Quiet;
};

// What the game expects of each sound: short effects, a tune of 8 to 16 s, and loops for the
// sounds that last as long as an action does.
const ClipSpec kSpecs[] = {
    {"ButtonClick", 0.02f, 0.2f, false},  {"MenuMusic", 8.0f, 16.0f, true},   {"BasketDrag", 0.3f, 3.0f, true},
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

int PeakOf(const AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.samples()) peak = std::max(peak, std::abs(int{s}));
    return peak;
}

double RmsOf(const AudioClip& clip) {
    double sum = 0;
    for (int16_t s : clip.samples()) sum += double(s) * s;
    return std::sqrt(sum / static_cast<double>(clip.samples().size()));
}

// The largest step between neighbouring samples within `samples` of either end.
int LargestStepNearEnds(const AudioClip& clip, size_t samples) {
    const auto& s = clip.samples();
    int step = 0;
    for (size_t i = 1; i < samples; ++i) {
        step = std::max(step, std::abs(s[i] - s[i - 1]));
        step = std::max(step, std::abs(s[s.size() - i] - s[s.size() - i - 1]));
    }
    return step;
}

class EachClip : public testing::TestWithParam<ClipSpec> {
protected:
    static void SetUpTestSuite() { RegisterGameArt(); }
};

TEST_P(EachClip, IsThereAndLastsAsLongAsItShould) {
    const ClipSpec& spec = GetParam();
    const AudioClipPtr clip = SoundLibrary::Get(spec.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), spec.name);
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_GE(clip->Length(), spec.minSeconds);
    EXPECT_LE(clip->Length(), spec.maxSeconds);
}

TEST_P(EachClip, IsClearlyAudibleButNeverLoud) {
    const AudioClipPtr clip = SoundLibrary::Get(GetParam().name);
    ASSERT_NE(clip, nullptr);
    EXPECT_LT(Db(PeakOf(*clip)), kCeilingDb);
    EXPECT_GT(Db(PeakOf(*clip)), -20.0f);
    EXPECT_GT(Db(RmsOf(*clip)), -40.0f);
}

TEST_P(EachClip, StartsAndStopsWithoutAClick) {
    const ClipSpec& spec = GetParam();
    const AudioClipPtr clip = SoundLibrary::Get(spec.name);
    ASSERT_NE(clip, nullptr);
    const auto& s = clip->samples();
    if (spec.edges == Edges::Quiet) {
        EXPECT_LE(std::abs(s.front()), kNearSilence);
        EXPECT_LE(std::abs(s.back()), kNearSilence);
        // A gentle attack: nothing reaches half the peak within the first millisecond.
        const int firstMs = *std::max_element(s.begin(), s.begin() + 44, [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
        EXPECT_LT(std::abs(firstMs), PeakOf(*clip) / 2);
    }
    if (spec.loops) {
        // Across the seam the wave moves no further than it does anywhere near it.
        const int seam = std::abs(s.front() - s.back());
        EXPECT_LE(seam, LargestStepNearEnds(*clip, 882));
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
