// SPDX-License-Identifier: MIT
#include "art/ArtParts.h"

#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "engine/audio/SoundRecipes.h"
#include "engine/audio/SynthKit.h"

// The game's sounds, one recipe per clip name; every sound of the game is tuned here. Sounds for
// young children: soft attacks, no harsh highs, nothing loud. Levels are the peak in dB below full
// scale: effects sit around -8 dB, dense ones (buzzes, held notes) and loops lower, so that they
// all sound about as loud as each other.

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

Track ItemDone() {
    Track t;
    const std::array notes = {"G6", "C7", "E7", "G7"};
    for (size_t i = 0; i < notes.size(); ++i) t.Mix(Bell(NoteHz(notes[i]), 0.45f, 1.0f - 0.15f * i), 0.06f * i);
    return t.Echo(0.11f, 0.3f).LowPass(7000).Normalize(-9);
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

Track WinSound() {
    Track t;
    // A soft brass: a square, rounded off by a low-pass, over a triangle.
    auto horn = [&](const char* note, float at, float seconds, float gain) {
        const Envelope env = {.attack = 0.015f, .decay = 0.2f, .sustain = 0.7f, .release = 0.06f};
        t.Add({.wave = Wave::Square, .hz = NoteHz(note), .seconds = seconds, .gain = 0.35f * gain, .envelope = env}, at);
        t.Add({.wave = Wave::Triangle, .hz = NoteHz(note), .seconds = seconds, .gain = gain, .envelope = env}, at);
    };
    horn("C5", 0.00f, 0.13f, 0.8f);
    horn("E5", 0.13f, 0.13f, 0.8f);
    horn("G5", 0.26f, 0.13f, 0.8f);
    horn("C6", 0.39f, 1.0f, 1.0f);
    horn("E5", 0.39f, 1.0f, 0.45f);
    horn("G5", 0.39f, 1.0f, 0.45f);
    t.LowPass(2500);
    t.Mix(Bell(NoteHz("C7"), 0.6f, 0.25f), 0.39f);
    return t.Normalize(-8);
}

Track FailSound() {
    Track t;
    const Envelope voice = {.attack = 0.02f, .decay = 0.1f, .sustain = 0.7f, .release = 0.08f};
    t.Add({.wave = Wave::Triangle, .hz = NoteHz("E4"), .endHz = NoteHz("F4"), .seconds = 0.2f, .envelope = voice}, 0);
    t.Add({.wave = Wave::Triangle, .hz = NoteHz("C4"), .endHz = NoteHz("A3"), .seconds = 0.4f, .envelope = voice}, 0.25f);
    return t.LowPass(1200).Normalize(-11);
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

Track FcCorrect() {
    Track t;
    t.Mix(Bell(NoteHz("C6"), 0.5f), 0);
    t.Mix(Bell(NoteHz("G6"), 0.7f), 0.1f);
    return t.LowPass(7000).Normalize(-8);
}

Track FcWrong() {
    Track t;
    const Envelope buzz = Swell(0.02f, 0.06f);
    t.Add({.wave = Wave::Square, .hz = 140, .seconds = 0.16f, .envelope = buzz}, 0);
    t.Add({.wave = Wave::Square, .hz = 125, .seconds = 0.2f, .envelope = buzz}, 0.22f);
    return t.LowPass(700).Normalize(-17);
}

Track Star() {
    Track t;
    const std::array notes = {"G6", "A6", "C7", "D7", "E7"};
    for (size_t i = 0; i < notes.size(); ++i) t.Mix(Bell(NoteHz(notes[i]), 0.3f, 1.0f - 0.1f * i), 0.045f * i);
    return t.Echo(0.09f, 0.35f).LowPass(7000).Normalize(-11);
}

// --- the menu tune: 8 bars at 128 beats a minute in C major, 15 s, looping in time ---

constexpr float kBeat = 60.0f / 128.0f;
constexpr int kBars = 8;

struct Note {
    const char* name;  // "-" is a rest
    float beats;
};

constexpr Note kMelody[] = {
    {"C5", .5f}, {"E5", .5f}, {"G5", 1}, {"E5", .5f}, {"G5", .5f}, {"C6", 1},     // C
    {"A5", 1}, {"C6", .5f}, {"A5", .5f}, {"E5", 2},                              // Am
    {"F5", .5f}, {"A5", .5f}, {"C6", 1}, {"A5", .5f}, {"F5", .5f}, {"A5", 1},     // F
    {"G5", 1}, {"B5", .5f}, {"D6", .5f}, {"G5", 2},                              // G
    {"E5", .5f}, {"G5", .5f}, {"C6", 1}, {"D6", .5f}, {"C6", .5f}, {"G5", 1},     // C
    {"A5", .5f}, {"G5", .5f}, {"E5", 1}, {"C5", .5f}, {"E5", .5f}, {"A5", 1},     // Am
    {"F5", .5f}, {"A5", .5f}, {"D6", 1}, {"B5", .5f}, {"A5", .5f}, {"G5", 1},     // Dm G
    {"E5", 1}, {"D5", 1}, {"C5", 1.5f}, {"-", .5f},                              // C
};

struct Chord {
    const char* name;
    const char* root;  // the bass note
    std::array<const char*, 3> notes;
};

constexpr Chord kC = {"C", "C3", {"C4", "E4", "G4"}};
constexpr Chord kAm = {"Am", "A2", {"A3", "C4", "E4"}};
constexpr Chord kF = {"F", "F2", {"F3", "A3", "C4"}};
constexpr Chord kG = {"G", "G2", {"G3", "B3", "D4"}};
constexpr Chord kDm = {"Dm", "D3", {"D4", "F4", "A4"}};

// One chord per half bar.
constexpr std::array kHarmony = {kC, kC, kAm, kAm, kF, kF, kG, kG, kC, kC, kAm, kAm, kDm, kG, kC, kC};

// The tune plays the same few notes and grooves again and again: each is rendered once, then mixed
// in wherever it sounds, which keeps the start-up synthesis quick.
template <class Key>
class RenderOnce {
public:
    template <class Render>
    const Track& operator()(const Key& key, Render render) {
        auto [it, added] = tracks_.try_emplace(key);
        if (added) it->second = render();
        return it->second;
    }

private:
    std::map<Key, Track> tracks_;
};

// A half bar of accompaniment: bass on the beats (root, then fifth), the chord plucked on the
// off-beats, a soft kick on the first beat and a shaker on every eighth.
Track Groove(const Chord& chord) {
    Track t;
    const float root = NoteHz(chord.root);
    const Envelope bass = {.attack = 0.006f, .decay = 0.35f, .sustain = 0.4f, .release = 0.05f};
    t.Add({.wave = Wave::Triangle, .hz = root, .seconds = kBeat * 0.9f, .gain = 0.4f, .envelope = bass}, 0);
    t.Add({.wave = Wave::Triangle, .hz = root * 1.5f, .seconds = kBeat * 0.9f, .gain = 0.4f, .envelope = bass}, kBeat);
    for (float at : {0.5f * kBeat, 1.5f * kBeat})
        for (const char* n : chord.notes)
            t.Add({.wave = Wave::Triangle, .hz = NoteHz(n), .seconds = 0.15f, .gain = 0.1f, .envelope = Pluck(0.12f)}, at);
    t.Add({.hz = 150, .endHz = 50, .seconds = 0.12f, .gain = 0.45f, .envelope = Pluck(0.1f)}, 0);
    const Track shaker = Track::Of({.wave = Wave::Noise, .seconds = 0.04f, .gain = 0.12f, .envelope = Pluck(0.035f), .seed = 61}).HighPass(6000);
    for (int eighth = 0; eighth < 4; ++eighth) t.Mix(shaker, eighth * kBeat * 0.5f, eighth % 2 ? 0.6f : 1.0f);
    return t;
}

// A melody note: a triangle with a faint sine an octave up.
Track MelodyNote(const Note& note) {
    const float hz = NoteHz(note.name), seconds = note.beats * kBeat * 0.9f;
    const Envelope env = {.attack = 0.008f, .decay = 0.3f, .sustain = 0.5f, .release = 0.06f};
    Track t;
    t.Add({.wave = Wave::Triangle, .hz = hz, .seconds = seconds, .gain = 0.5f, .envelope = env}, 0);
    t.Add({.hz = hz * 2, .seconds = seconds, .gain = 0.1f, .envelope = env}, 0);
    return t;
}

Track MenuMusic() {
    const float loopSeconds = kBars * 4 * kBeat;
    Track t(loopSeconds);

    RenderOnce<std::pair<std::string_view, float>> melodyNotes;
    float beat = 0;
    for (const Note& note : kMelody) {
        if (note.name[0] != '-')
            t.Mix(melodyNotes({note.name, note.beats}, [&] { return MelodyNote(note); }), beat * kBeat);
        beat += note.beats;
    }

    RenderOnce<std::string_view> grooves;
    for (size_t half = 0; half < kHarmony.size(); ++half) {
        const Chord& chord = kHarmony[half];
        t.Mix(grooves(chord.name, [&] { return Groove(chord); }), 2.0f * half * kBeat);
    }

    return t.Loop(loopSeconds).Normalize(-10);
}

}  // namespace

void RegisterSounds() {
    RegisterSoundRecipe("ButtonClick", ButtonClick);
    RegisterSoundRecipe("MenuMusic", MenuMusic);
    RegisterSoundRecipe("BasketDrag", BasketDrag);
    RegisterSoundRecipe("ItemDrop", ItemDrop);
    RegisterSoundRecipe("ItemPick", ItemPick);
    RegisterSoundRecipe("BasketFull", BasketFull);
    RegisterSoundRecipe("ItemDone", ItemDone);
    RegisterSoundRecipe("CashRegister", CashRegister);
    RegisterSoundRecipe("Coin", Coin);
    RegisterSoundRecipe("WinSound", WinSound);
    RegisterSoundRecipe("FailSound", FailSound);
    RegisterSoundRecipe("SliceFruit", SliceFruit);
    RegisterSoundRecipe("SplashFruit", SplashFruit);
    RegisterSoundRecipe("Bomb", Bomb);
    RegisterSoundRecipe("Rubbing", Rubbing);
    RegisterSoundRecipe("Mixer", Mixer);
    RegisterSoundRecipe("Bite", Bite);
    RegisterSoundRecipe("FcCorrect", FcCorrect);
    RegisterSoundRecipe("FcWrong", FcWrong);
    RegisterSoundRecipe("Star", Star);
    RegisterSoundRecipe("Swipe", Swipe);
}

}  // namespace md
