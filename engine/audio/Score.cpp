// SPDX-License-Identifier: MIT
#include "engine/audio/Score.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/Synth.h"
#include "engine/core/NumberText.h"

namespace md::score {
namespace {

// "1.5", ".5" or "1/3" beats; 0 for anything else.
double ParseBeats(std::string_view text) {
    // A leading point gets a zero put in front, so ".5" is read as "0.5". Text that cannot be read
    // counts as 0, which ParseNotes then refuses as a length.
    auto number = [](std::string_view s) {
        double value = 0;
        const std::string padded = (!s.empty() && s.front() == '.') ? "0" + std::string(s) : std::string(s);
        return ReadWholeNumber(padded, value) ? value : 0.0;
    };
    if (const size_t slash = text.find('/'); slash != std::string_view::npos) {
        const double over = number(text.substr(slash + 1));
        // A divisor of zero, or one that cannot be read, gives 0 here instead of a division by
        // zero.
        return over > 0 ? number(text.substr(0, slash)) / over : 0.0;
    }
    return number(text);
}

}  // namespace

std::vector<Note> ParseNotes(std::string_view notation) {
    std::vector<Note> notes;
    // `beats` lives outside the loop because a length carries over to the tokens after it, also
    // from a rest: "C5:.5 E5 G5:1" starts its notes at beats 0, 0.5 and 1.
    double beat = 0, beats = 1;
    size_t at = 0;
    while (at < notation.size()) {
        if (notation[at] == ' ' || notation[at] == '\n') {
            ++at;
            continue;
        }
        const size_t end = std::min(notation.find_first_of(" \n", at), notation.size());
        const std::string_view token = notation.substr(at, end - at);
        at = end;
        if (token == "|") continue;
        auto fail = [&](const std::string& why) {
            return std::invalid_argument("\"" + std::string(token) + "\" in the notes \"" + std::string(notation) + "\" " + why);
        };
        std::string_view pitches = token;
        if (const size_t colon = token.find(':'); colon != std::string_view::npos) {
            beats = ParseBeats(token.substr(colon + 1));
            // Written as a negation so that a NaN would be refused too.
            if (!(beats > 0)) throw fail("has no positive number of beats after its colon");
            pitches = token.substr(0, colon);
        }
        if (pitches != "-") {
            size_t from = 0;
            // The `<=` gives a trailing "+" one more turn with an empty name, which NoteKey
            // refuses. For "C4+E4", `from` goes 0, 3, 6 and the loop ends.
            while (from <= pitches.size()) {
                const size_t plus = std::min(pitches.find('+', from), pitches.size());
                try {
                    notes.push_back({synth::NoteKey(pitches.substr(from, plus - from)), beat, beats});
                } catch (const std::invalid_argument&) {
                    throw fail("is not a note, a chord of notes joined by \"+\" or a rest \"-\"");
                }
                from = plus + 1;
            }
        }
        // Moves once per token, so the notes of a chord share their start and a rest takes up
        // time.
        beat += beats;
    }
    return notes;
}

double Score::Seconds() const {
    // The notes do not count for a loop: 4 loop beats at tempo 120 last 2 seconds whatever the
    // parts hold.
    if (Loops()) return SecondsOf(loopBeats);
    double lastBeat = 0;
    // Parts sound together, so the latest end among them counts. A one-beat note at beat 3 held
    // for 0.9 ends at beat 3.9; at tempo 120 with a ring of 0.8 that makes 1.95 + 0.8 = 2.75
    // seconds.
    for (const Part& part : parts)
        for (const Note& note : ParseNotes(part.notes)) lastBeat = std::max(lastBeat, note.beat + note.beats * part.held);
    return SecondsOf(lastBeat) + ringSeconds;
}

std::string RenderedFile(const Score& score) { return "sounds/" + score.name + ".ogg"; }

}  // namespace md::score
