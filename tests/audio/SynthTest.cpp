// SPDX-License-Identifier: MIT
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace md::synth {
namespace {

// Sign changes per second over [from, to) seconds: twice the frequency of a steady wave.
float CrossingsPerSecond(const Track& t, float from, float to) {
    // The window must lie inside the track. Zero counts as positive, so a wave touching zero
    // without going below it adds no crossing, and a steady 1000 Hz gives about 2000 a second.
    const auto& s = t.Samples();
    const size_t begin = static_cast<size_t>(from * kSampleRate), end = static_cast<size_t>(to * kSampleRate);
    int crossings = 0;
    for (size_t i = begin + 1; i < end; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    return crossings / (to - from);
}

// The effective level over the window, which must hold at least one sample as the sum is divided
// by their number. A full-scale sine gives about 0.707.
float Rms(const Track& t, float from, float to) {
    const auto& s = t.Samples();
    const size_t begin = static_cast<size_t>(from * kSampleRate), end = static_cast<size_t>(to * kSampleRate);
    double sum = 0;
    for (size_t i = begin; i < end; ++i) sum += double(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
}

// The largest distance from zero in the window, on either side; exactly 0 where nothing sounds.
float PeakIn(const Track& t, float from, float to) {
    const auto& s = t.Samples();
    float peak = 0;
    for (size_t i = static_cast<size_t>(from * kSampleRate); i < static_cast<size_t>(to * kSampleRate); ++i)
        peak = std::max(peak, std::abs(s[i]));
    return peak;
}

// The envelope is flat at full level from the first sample to the last, so measurements show the
// wave or the filter and not a fade.
Tone Steady(Wave wave, float hz, float seconds) {
    return {.wave = wave, .hz = hz, .seconds = seconds, .envelope = {.attack = 0, .decay = 0, .sustain = 1, .release = 0}};
}

TEST(NoteHz, GivesEqualTemperedPitches) {
    const struct {
        // Each semitone multiplies by the twelfth root of 2. C4 lies nine below A4: 440 *
        // 2^(-9/12) = 261.626. The tolerance is a ten-thousandth of the pitch, far less than the
        // 6% between neighbours.
        const char* note;
        float hz;
    } cases[] = {{"A4", 440.0f}, {"A5", 880.0f}, {"A0", 27.5f}, {"C4", 261.626f}, {"C#5", 554.365f}, {"Bb3", 233.082f}, {"G9", 12543.85f}};
    for (const auto& c : cases) EXPECT_NEAR(NoteHz(c.note), c.hz, c.hz * 1e-4f) << c.note;
}

TEST(NoteHz, RejectsWhatIsNotANoteAndNamesIt) {
    // Among these are a missing octave, a letter past G, a small letter, octaves of two digits or
    // below zero, a wrong accidental and a space inside.
    for (const char* bad : {"", "A", "H4", "a4", "A#", "C44", "C-1", "Ax4", "E 4"}) {
        try {
            NoteHz(bad);
            ADD_FAILURE() << "accepted \"" << bad << "\"";
        } catch (const std::invalid_argument& e) {
            // The quotes are part of the search, so even the empty name must show up in the
            // message, as a pair of quotes.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + bad + "\""), std::string::npos) << e.what();
        }
    }
}

TEST(Tone, LastsItsLengthAndStartsAndEndsInSilence) {
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Noise}) {
        const Track t = Track::Of({.wave = wave, .hz = 300, .seconds = 0.25f});
        // 0.25 * 44100. Both end samples are silent for every wave, noise and square included,
        // because the default envelope fades in and out; the peak is therefore taken well inside.
        ASSERT_EQ(t.Samples().size(), 11025u);
        EXPECT_EQ(t.Samples().front(), 0.0f);
        EXPECT_EQ(t.Samples().back(), 0.0f);
        EXPECT_GT(PeakIn(t, 0.05f, 0.2f), 0.5f);
        EXPECT_LE(t.Peak(), 1.0f + 1e-3f);
    }
}

TEST(Tone, SoundsAtItsPitchAndGlidesToItsEndPitch) {
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square}) {
        const Track steady = Track::Of(Steady(wave, 1000, 1.0f));
        EXPECT_NEAR(CrossingsPerSecond(steady, 0, 1), 2000, 4) << static_cast<int>(wave);

        Tone glide = Steady(wave, 200, 1.0f);
        glide.endHz = 800;
        const Track t = Track::Of(glide);
        // The pitch glides by equal ratios. The middle of the first window is 0.025 seconds in,
        // where it is 200 * 4^0.025 = 207 Hz; the last window is centred on 200 * 4^0.975 = 773
        // Hz. Each gives two crossings a cycle.
        EXPECT_NEAR(CrossingsPerSecond(t, 0.0f, 0.05f), 2 * 207, 30) << static_cast<int>(wave);
        EXPECT_NEAR(CrossingsPerSecond(t, 0.95f, 1.0f), 2 * 773, 60) << static_cast<int>(wave);
    }
}

TEST(Tone, FollowsItsEnvelope) {
    // The attack ends at 0.1 seconds, the decay at 0.3, and the release runs from 0.8 to 1.0. A
    // cycle lasts 2 ms, so even the shortest window below holds a full swing of the wave.
    const Track t = Track::Of({.hz = 500, .seconds = 1.0f, .envelope = {.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.2f}});
    EXPECT_NEAR(PeakIn(t, 0.045f, 0.05f), 0.5f, 0.02f);   // half way up the attack
    EXPECT_NEAR(PeakIn(t, 0.095f, 0.11f), 1.0f, 0.02f);   // the top
    EXPECT_NEAR(PeakIn(t, 0.35f, 0.75f), 0.5f, 0.02f);    // decayed to the sustain level
    EXPECT_NEAR(PeakIn(t, 0.895f, 0.905f), 0.25f, 0.02f); // half way through the release
}

TEST(Tone, NoiseRepeatsForItsSeedAndDiffersBetweenSeeds) {
    const Tone a = {.wave = Wave::Noise, .seconds = 0.1f, .seed = 5};
    Tone b = a;
    b.seed = 6;
    // The same tone has to give identical samples on every call, so noise depends on its seed and
    // on no state kept between calls.
    EXPECT_EQ(Track::Of(a).Samples(), Track::Of(a).Samples());
    EXPECT_NE(Track::Of(a).Samples(), Track::Of(b).Samples());
    EXPECT_GT(Rms(Track::Of(a), 0.02f, 0.08f), 0.3f);
}

TEST(Track, MixGrowsToHoldWhatReachesPastItsEnd) {
    Track t(0.2f);
    // The sound starts at 0.5 and lasts 0.1, so the track grows from 0.2 to 0.6 seconds, 26460
    // samples. The gap between is silence, and the gain of 0.5 halves the peak.
    t.Mix(Track::Of({.seconds = 0.1f}), 0.5f, 0.5f);
    EXPECT_EQ(t.Samples().size(), 26460u);
    EXPECT_FLOAT_EQ(t.Seconds(), 0.6f);
    EXPECT_EQ(PeakIn(t, 0, 0.5f), 0.0f);
    EXPECT_NEAR(PeakIn(t, 0.5f, 0.6f), 0.5f, 0.01f);
}

TEST(Track, FiltersPassTheirBandAndDampTheRest) {
    enum Kind { Low, High, Band };
    const struct {
        Kind kind;
        float cutoff, inputHz;
        bool passes;
    } cases[] = {
        {Low, 500, 100, true},    {Low, 500, 5000, false},  {High, 2000, 8000, true},
        {High, 2000, 200, false}, {Band, 1000, 1000, true}, {Band, 1000, 100, false},
        {Band, 1000, 10000, false},
    };
    for (const auto& c : cases) {
        Track t = Track::Of(Steady(Wave::Sine, c.inputHz, 0.5f));
        // Both levels are taken over the second half, when the filter has settled after the abrupt
        // start of the tone.
        const float before = Rms(t, 0.25f, 0.5f);
        if (c.kind == Low) t.LowPass(c.cutoff);
        if (c.kind == High) t.HighPass(c.cutoff);
        if (c.kind == Band) t.BandPass(c.cutoff, 0, 2.0f);
        // Compared as a ratio: -1 dB keeps about 89% of the level, -12 dB about a quarter.
        const float db = GainToDb(Rms(t, 0.25f, 0.5f) / before);
        if (c.passes)
            EXPECT_GT(db, -1.0f) << "filter " << c.kind << " at " << c.cutoff << " Hz, input " << c.inputHz << " Hz";
        else
            EXPECT_LT(db, -12.0f) << "filter " << c.kind << " at " << c.cutoff << " Hz, input " << c.inputHz << " Hz";
    }
}

TEST(Track, SweptFilterMovesItsCutoff) {
    // A low-pass sweeping from 200 Hz up to 8 kHz lets a 2 kHz tone through only at the end.
    Track t = Track::Of(Steady(Wave::Sine, 2000, 1.0f));
    t.LowPass(200, 8000);
    // Unfiltered, the tone would measure about 0.707, so this is nearly all gone while the level
    // near the end is nearly whole.
    EXPECT_LT(Rms(t, 0.05f, 0.15f), 0.1f);
    EXPECT_GT(Rms(t, 0.85f, 0.95f), 0.6f);
}

TEST(Track, EchoRepeatsTheSoundFainterEachTime) {
    Track t = Track::Of({.seconds = 0.05f});
    const float peak = t.Peak();
    t.Echo(0.1f, 0.5f);
    // 0.5^7 is the first repeat under 1%, so seven repeats follow the sound.
    EXPECT_EQ(t.Samples().size(), 2205u + 7 * 4410u);
    // Repeats start at whole multiples of the 0.1 second delay, each at half the level of the one
    // before. The sound lasts only 0.05, which leaves true silence between them.
    EXPECT_NEAR(PeakIn(t, 0.1f, 0.15f), peak * 0.5f, 1e-3f);
    EXPECT_NEAR(PeakIn(t, 0.2f, 0.25f), peak * 0.25f, 1e-3f);
    EXPECT_EQ(PeakIn(t, 0.05f, 0.1f), 0.0f);
}

TEST(Track, LoopFoldsTheTailOntoTheStart) {
    Track t;
    t.Add(Steady(Wave::Noise, 0, 1.5f), 0);
    // A copy, because Loop changes the track in place. The 0.5 seconds past the loop's end are
    // added to its first 22050 samples, so index 22049 is the last to change and 22050 is as
    // before.
    const std::vector<float> before = t.Samples();
    t.Loop(1.0f);
    ASSERT_EQ(t.Samples().size(), 44100u);
    for (size_t i : {size_t{0}, size_t{100}, size_t{22049}}) EXPECT_FLOAT_EQ(t.Samples()[i], before[i] + before[i + 44100]);
    EXPECT_FLOAT_EQ(t.Samples()[22050], before[22050]);

    Track shortOne(0.5f);
    EXPECT_EQ(shortOne.Loop(1.0f).Samples().size(), 44100u);  // padded with silence
}

TEST(Track, NormalizeSetsThePeakAndLeavesSilenceAlone) {
    Track t = Track::Of({.seconds = 0.1f, .gain = 0.2f});
    t.Normalize(-6);
    EXPECT_NEAR(t.Peak(), DbToGain(-6), 1e-6f);

    // A silent track has a peak of 0, and no gain could bring that up to the target, so it is left
    // as it is.
    Track silence(0.1f);
    silence.Normalize(-6);
    EXPECT_EQ(silence.Peak(), 0.0f);
}

TEST(Track, ToClipRoundsAndClampsToSixteenBits) {
    Track t;
    t.Add(Steady(Wave::Square, 100, 0.1f), 0);
    // The track is mixed into itself, so Mix has to cope with a source that is also its target.
    // Every sample goes from 1 to 2 in size.
    t.Mix(t, 0);  // doubled: past full scale
    const AudioClip clip = t.ToClip("Loud");
    EXPECT_EQ(clip.name(), "Loud");
    EXPECT_EQ(clip.sampleRate(), kSampleRate);
    ASSERT_EQ(clip.samples().size(), t.Samples().size());
    // A cycle is 441 samples long, so 100 lies in its positive half and 300 in its negative one.
    // The limits are symmetrical: the lowest value is -32767, not -32768.
    EXPECT_EQ(clip.samples()[100], 32767);
    EXPECT_EQ(clip.samples()[300], -32767);
    EXPECT_FLOAT_EQ(clip.Length(), 0.1f);

    // At full scale the gain comes to 0.6 of one step, which rounds to 1. The 44 samples are a
    // small part of the first half cycle at 10 Hz, so the wave stays positive throughout.
    const AudioClip quiet = Track().Mix(Track::Of(Steady(Wave::Square, 10, 0.001f)), 0, 0.6f / 32767).ToClip("Quiet");
    EXPECT_EQ(quiet.samples()[20], 1);  // rounded, not cut down to 0
}

}  // namespace
}  // namespace md::synth
