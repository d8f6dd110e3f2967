// SPDX-License-Identifier: MIT
#include "art/ArtParts.h"

#include <array>
#include <string>
#include <vector>

#include "art/Art.h"

#include "engine/audio/Score.h"
#include "engine/audio/SoundRecipes.h"
#include "engine/audio/SynthKit.h"

// The game's sounds, one recipe per clip name; every sound of the game is tuned here. Sounds for
// young children: soft attacks, no harsh highs, nothing loud. Levels are the peak in dB below full
// scale: effects sit around -8 dB, dense ones (buzzes, held notes) and loops lower, so that they
// all sound about as loud as each other. Noises and effects are synthesised from recipes of tones;
// the music and the effects that imitate an instrument are scores of notes for General MIDI
// instruments, which the build plays through a sound bank into sound files.

namespace md {
namespace {

using namespace synth;

Track ButtonClick() {
    Track t;
    t.Add({.hz = 1100, .endHz = 500, .seconds = 0.06f, .envelope = {.attack = 0.002f, .decay = 0.04f, .sustain = 0, .release = 0.01f}}, 0);
    t.Mix(Track::Of({.wave = Wave::Noise, .seconds = 0.012f, .gain = 0.2f, .envelope = Pluck(0.008f), .seed = 7}).LowPass(3000), 0);
    return t.Normalize(-12);
}

Track ItemPick() {
    Track t;
    t.Add({.hz = 350, .endHz = 900, .seconds = 0.15f, .envelope = Pluck(0.14f)}, 0);
    t.Add({.wave = Wave::Triangle, .hz = 700, .endHz = 1800, .seconds = 0.12f, .gain = 0.25f, .envelope = Pluck(0.1f)}, 0);
    return t.Normalize(-8);
}

Track ItemDrop() {
    Track t;
    t.Add({.hz = 620, .endHz = 200, .seconds = 0.18f, .envelope = Pluck(0.16f)}, 0);
    t.Add({.hz = 130, .endHz = 60, .seconds = 0.12f, .gain = 0.6f, .envelope = Pluck(0.1f)}, 0);
    return t.Normalize(-8);
}

Track BasketFull() {
    Track t;
    const std::array notes = {"C5", "E5", "G5", "C6"};
    for (size_t i = 0; i < notes.size(); ++i)
        t.Add({.wave = Wave::Triangle, .hz = NoteHz(notes[i]), .seconds = 0.3f, .envelope = Pluck(0.25f)}, 0.08f * i);
    t.Mix(Bell(NoteHz("C7"), 0.5f, 0.3f), 0.24f);
    return t.Normalize(-8);
}

Track CashRegister() {
    Track t;
    // "cha": the drawer's clack
    t.Mix(Track::Of({.wave = Wave::Noise, .seconds = 0.06f, .envelope = Pluck(0.05f), .seed = 3}).BandPass(2500, 1800, 1.5f), 0);
    t.Add({.wave = Wave::Triangle, .hz = 220, .endHz = 120, .seconds = 0.06f, .gain = 0.5f, .envelope = Pluck(0.05f)}, 0);
    // "ching": the bell
    t.Mix(Bell(NoteHz("E6"), 0.9f), 0.08f);
    t.Mix(Bell(NoteHz("B6"), 0.8f, 0.6f), 0.08f);
    return t.LowPass(8000).Normalize(-7);
}

Track Coin() {
    Track t;
    t.Add({.wave = Wave::Triangle, .hz = NoteHz("B5"), .seconds = 0.08f, .envelope = Swell(0.003f, 0.01f)}, 0);
    t.Add({.hz = NoteHz("B6"), .seconds = 0.08f, .gain = 0.25f, .envelope = Swell(0.003f, 0.01f)}, 0);
    t.Add({.wave = Wave::Triangle, .hz = NoteHz("E6"), .seconds = 0.4f, .envelope = Pluck(0.38f)}, 0.075f);
    t.Add({.hz = NoteHz("E7"), .seconds = 0.3f, .gain = 0.25f, .envelope = Pluck(0.25f)}, 0.075f);
    return t.Normalize(-9);
}

Track SliceFruit() { return Whoosh(0.22f, 1200, 5000, 1.5f, 11).Normalize(-9); }

Track Swipe() { return Whoosh(0.3f, 500, 1800, 1.0f, 12).Normalize(-12); }

Track SplashFruit() {
    Track t = Track::Of({.wave = Wave::Noise, .seconds = 0.35f, .envelope = {.attack = 0.006f, .decay = 0.2f, .sustain = 0, .release = 0.05f}, .seed = 5});
    t.LowPass(5000, 700);
    // droplets
    const std::array<float, 5> at = {0.03f, 0.09f, 0.14f, 0.22f, 0.3f};
    const std::array<float, 5> hz = {500, 700, 420, 640, 560};
    for (size_t i = 0; i < at.size(); ++i)
        t.Add({.hz = hz[i], .endHz = hz[i] * 2.2f, .seconds = 0.06f, .gain = 0.5f, .envelope = Pluck(0.05f)}, at[i]);
    return t.Normalize(-8);
}

Track Bomb() {
    Track t;
    t.Add({.hz = 160, .endHz = 45, .seconds = 0.8f, .envelope = {.attack = 0.01f, .decay = 0.6f, .sustain = 0, .release = 0.05f}}, 0);
    t.Mix(Track::Of({.wave = Wave::Noise, .seconds = 0.7f, .gain = 0.8f, .envelope = {.attack = 0.01f, .decay = 0.45f, .sustain = 0, .release = 0.05f}, .seed = 9})
              .LowPass(1500, 150),
          0);
    return t.Normalize(-7);
}

Track Rubbing() {
    // Four strokes back and forth, each fading in and out within its quarter of the loop.
    Track t;
    for (int i = 0; i < 4; ++i) {
        const bool forth = i % 2 == 0;
        t.Mix(Whoosh(0.25f, forth ? 1800.0f : 2600.0f, forth ? 2600.0f : 1800.0f, 2.0f, 21 + i), 0.25f * i);
    }
    return t.Normalize(-13);
}

Track BasketDrag() { return Whoosh(0.6f, 600, 1400, 1.2f, 31).Normalize(-14); }

Track Mixer() {
    // A motor: two triangles 4 Hz apart beat into a whirr. Every pitch makes whole cycles in the
    // one-second loop, and the noise crossfades over the seam.
    Track t;
    t.Add({.wave = Wave::Triangle, .hz = 120, .seconds = 1.0f, .gain = 0.5f, .envelope = Swell(0, 0)}, 0);
    t.Add({.wave = Wave::Triangle, .hz = 124, .seconds = 1.0f, .gain = 0.5f, .envelope = Swell(0, 0)}, 0);
    t.Add({.hz = 720, .seconds = 1.0f, .gain = 0.08f, .envelope = Swell(0, 0)}, 0);
    t.Mix(Track::Of({.wave = Wave::Noise, .seconds = 1.1f, .gain = 0.35f, .envelope = Swell(0.1f, 0.1f), .seed = 41}).BandPass(1400, 0, 0.8f), 0);
    return t.Loop(1.0f).Normalize(-16);
}

Track Bite() {
    Track t;
    t.Add({.wave = Wave::Triangle, .hz = 180, .endHz = 90, .seconds = 0.07f, .gain = 0.6f, .envelope = Pluck(0.06f)}, 0);
    // crunchy crumbs, each a little quieter
    const std::array<float, 6> at = {0.0f, 0.03f, 0.07f, 0.1f, 0.15f, 0.19f};
    for (size_t i = 0; i < at.size(); ++i) {
        const Tone crumb = {.wave = Wave::Noise, .seconds = 0.03f, .gain = 1.0f - 0.12f * i, .envelope = Pluck(0.025f), .seed = 51 + static_cast<uint32_t>(i)};
        t.Mix(Track::Of(crumb).BandPass(i % 2 ? 2600.0f : 1800.0f, 0, 1.2f), at[i]);
    }
    return t.LowPass(6000).Normalize(-6);
}

Track Star() {
    Track t;
    const std::array notes = {"G6", "A6", "C7", "D7", "E7"};
    for (size_t i = 0; i < notes.size(); ++i) t.Mix(Bell(NoteHz(notes[i]), 0.3f, 1.0f - 0.1f * i), 0.045f * i);
    return t.Echo(0.09f, 0.35f).LowPass(7000).Normalize(-11);
}

// --- sounds played by a sound bank: their scores, rendered when the game is built ---

using score::Score;
namespace gm = score::gm;

// The menu tune: 8 bars in C major, played twice round a 16-bar loop of 32 s. The marimba carries
// the tune; the second time round a glockenspiel doubles it and a shaker joins, so that the loop
// grows and settles again instead of repeating one phrase for hours.
constexpr const char* kMenuTune =
    "C5:.5 E5 G5:1 E5:.5 G5 C6:1 | A5:1 C6:.5 A5 E5:2 | F5:.5 A5 C6:1 A5:.5 F5 A5:1 | G5:1 B5:.5 D6 G5:2 | "
    "E5:.5 G5 C6:1 D6:.5 C6 G5:1 | A5:.5 G5 E5:1 C5:.5 E5 A5:1 | F5:.5 A5 D6:1 B5:.5 A5 G5:1 | E5:1 D5 C5:1.5 -:.5";
constexpr double kMenuTuneBeats = 32;

struct Chord {
    const char* root;   // the bass on the first beat
    const char* fifth;  // and on the second
    const char* notes;  // plucked on the off-beats
};

constexpr Chord kC = {"C3", "G3", "C4+E4+G4"};
constexpr Chord kAm = {"A2", "E3", "A3+C4+E4"};
constexpr Chord kF = {"F2", "C3", "F3+A3+C4"};
constexpr Chord kG = {"G2", "D3", "G3+B3+D4"};
constexpr Chord kDm = {"D3", "A3", "D4+F4+A4"};

// One chord per half bar of the tune.
constexpr std::array kHarmony = {kC, kC, kAm, kAm, kF, kF, kG, kG, kC, kC, kAm, kAm, kDm, kG, kC, kC};

std::string Repeated(const std::string& notes, int times) {
    std::string all = notes;
    for (int i = 1; i < times; ++i) all += " " + notes;
    return all;
}

std::string Twice(const std::string& notes) { return Repeated(notes, 2); }

std::string Bassline() {
    std::string notes;
    for (const Chord& chord : kHarmony) notes += std::string(chord.root) + ":1 " + chord.fifth + " ";
    return notes;
}

std::string OffbeatChords() {
    std::string notes;
    for (const Chord& chord : kHarmony) notes += std::string("-:.5 ") + chord.notes + ":.5 - " + chord.notes + " ";
    return notes;
}

Score MenuMusic() {
    const std::string rest = "-:" + std::to_string(static_cast<int>(kMenuTuneBeats));
    return {.name = "MenuMusic",
            .tempo = 120,
            .loopBeats = 2 * kMenuTuneBeats,
            .peakDb = -11.5f,
            .parts = {
                {.program = gm::kMarimba, .velocity = 96, .notes = Twice(kMenuTune)},
                {.program = gm::kGlockenspiel, .velocity = 52, .notes = rest + " " + kMenuTune},
                {.program = gm::kPizzicatoStrings, .velocity = 64, .held = 0.5, .notes = Twice(OffbeatChords())},
                {.program = gm::kAcousticBass, .velocity = 58, .held = 0.8, .notes = Twice(Bassline())},
                // A#4: the kit's maracas, on every eighth of the second time round.
                {.drums = true, .velocity = 34, .held = 0.5, .notes = rest + " " + Repeated("A#4:.5", 64)},
            }};
}

// The win fanfare: a marimba runs up the chord to a held C, which a soft horn chord warms and a
// glockenspiel lights.
Score WinSound() {
    return {.name = "WinSound",
            .tempo = 115,
            .ringSeconds = 1.0,
            .peakDb = -6,
            .parts = {
                {.program = gm::kMarimba, .velocity = 100, .notes = "C5:.25 E5 G5 C6:2.5"},
                {.program = gm::kFrenchHorn, .velocity = 70, .notes = "-:.75 C4+E4+G4:2.5"},
                {.program = gm::kGlockenspiel, .velocity = 70, .notes = "-:.75 C6+G6:2"},
            }};
}

// The chime of a finished item and of each star: a quick glockenspiel run up the chord, a celesta
// under it.
Score ItemDone() {
    return {.name = "ItemDone",
            .tempo = 120,
            .ringSeconds = 0.7,
            .peakDb = -8,
            .parts = {
                {.program = gm::kGlockenspiel, .velocity = 80, .notes = "G5:1/8 C6 E6 G6:1"},
                {.program = gm::kCelesta, .velocity = 70, .notes = "G4:1/8 C5 E5 G5:1"},
            }};
}

// Feeding the right food: two bright notes, a fifth apart.
Score FcCorrect() {
    return {.name = "FcCorrect",
            .tempo = 150,
            .ringSeconds = 0.6,
            .peakDb = -9.5f,
            .parts = {
                {.program = gm::kMarimba, .velocity = 100, .notes = "C5:.25 G5:1.5"},
                {.program = gm::kGlockenspiel, .velocity = 55, .notes = "C6:.25 G6:1.5"},
            }};
}

// Feeding the wrong food: a bassoon's comic "uh-oh", low and soft, never a scolding.
Score FcWrong() {
    return {.name = "FcWrong",
            .tempo = 120,
            .ringSeconds = 0.35,
            .peakDb = -11.5f,
            .parts = {{.program = gm::kBassoon, .velocity = 75, .notes = "D3:.35 -:.1 B2:.55"}}};
}

// A thing put in the wrong place: a clarinet sings "uh-oh" down a third.
Score FailSound() {
    return {.name = "FailSound",
            .tempo = 120,
            .ringSeconds = 0.5,
            .peakDb = -10.5f,
            .parts = {{.program = gm::kClarinet, .velocity = 70, .notes = "E4:.4 C4:.8"}}};
}

}  // namespace

const std::vector<score::Score>& GameScores() {
    static const std::vector<Score> scores = {MenuMusic(), WinSound(), ItemDone(), FcCorrect(), FcWrong(), FailSound()};
    return scores;
}

void RegisterSounds() {
    RegisterSoundRecipe("ButtonClick", ButtonClick);
    RegisterSoundRecipe("BasketDrag", BasketDrag);
    RegisterSoundRecipe("ItemDrop", ItemDrop);
    RegisterSoundRecipe("ItemPick", ItemPick);
    RegisterSoundRecipe("BasketFull", BasketFull);
    RegisterSoundRecipe("CashRegister", CashRegister);
    RegisterSoundRecipe("Coin", Coin);
    RegisterSoundRecipe("SliceFruit", SliceFruit);
    RegisterSoundRecipe("SplashFruit", SplashFruit);
    RegisterSoundRecipe("Bomb", Bomb);
    RegisterSoundRecipe("Rubbing", Rubbing);
    RegisterSoundRecipe("Mixer", Mixer);
    RegisterSoundRecipe("Bite", Bite);
    RegisterSoundRecipe("Star", Star);
    RegisterSoundRecipe("Swipe", Swipe);
    for (const Score& score : GameScores())
        RegisterSoundFile(score.name, score::RenderedFile(score), static_cast<float>(score.Seconds()));
}

}  // namespace md
