// SPDX-License-Identifier: MIT
#pragma once
// Music as note data: parts of notes on General MIDI instruments at a tempo. A score is the recipe
// of a sound that a sound bank plays: the build renders each score into a sound file (tools/), and
// the game knows from the score how long that file lasts without opening it.
//
//   Score tune{.name = "Tune", .tempo = 120, .loopBeats = 4,
//              .parts = {{.program = gm::kMarimba, .notes = "C5:.5 E5 G5:1 C6:2"}}};

#include <string>
#include <string_view>
#include <vector>

namespace md::score {

// General MIDI programs the game's scores use, counted from 0 as MIDI sends them (the General
// MIDI list counts from 1).
namespace gm {
constexpr int kCelesta = 8;
constexpr int kGlockenspiel = 9;
constexpr int kMarimba = 12;
constexpr int kAcousticBass = 32;
constexpr int kPizzicatoStrings = 45;
constexpr int kFrenchHorn = 60;
constexpr int kBassoon = 70;
constexpr int kClarinet = 71;
}  // namespace gm

struct Note {
    int key;       // MIDI key number: 60 is C4
    double beat;   // when it starts, in beats from the score's start
    double beats;  // how long it is written
    bool operator==(const Note&) const = default;
};

struct Part {
    int program = 0;        // a General MIDI program (gm::), or a drum kit when `drums` is set
    bool drums = false;     // plays on the percussion channel, where each key is a drum
    int velocity = 80;      // 1..127: how hard every note of the part is struck
    double held = 0.9;      // the part of a note's written length that it is held down
    // Notes in order, separated by spaces: a note name ("C5", "F#3", "Bb2"), several joined by "+"
    // into a chord ("C4+E4+G4"), or "-" for a rest, each with ":beats" (".5", "1.5", "1/3"); a
    // note without it lasts as long as the one before (the first, one beat). "|" marks a bar and
    // is only there to be read.
    std::string notes;
};

struct Score {
    std::string name;       // the sound's name, as scenes name it
    double tempo = 120;     // beats a minute
    double loopBeats = 0;   // a loop this many beats long; 0 for a sound that plays once
    double ringSeconds = 0.8;  // a sound that plays once: how long it rings on after its last note
    float peakDb = -9;      // the loudest sample of the rendered sound, dB below full scale
    std::vector<Part> parts;

    bool Loops() const { return loopBeats > 0; }
    double SecondsOf(double beats) const { return beats * 60.0 / tempo; }
    // How long the rendered sound lasts: the loop, or the last note and its ring.
    double Seconds() const;
};

// The notes of a part's notation. Throws std::invalid_argument naming the token that is not a
// note, a chord or a rest, or whose length is not a positive number of beats.
std::vector<Note> ParseNotes(std::string_view notation);

// Where a score's rendered sound lives among the assets.
std::string RenderedFile(const Score& score);

// The rate and channels every score is rendered at: mono, as a tablet's speaker plays it.
constexpr int kRenderedSampleRate = 32000;

}  // namespace md::score
