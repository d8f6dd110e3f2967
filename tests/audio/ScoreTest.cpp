// SPDX-License-Identifier: MIT
#include "engine/audio/Score.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace md::score {

// Checks how note text becomes timed notes and how a score's length follows from them. Bad text
// has to throw, and lengths are worked out in beats, then turned into seconds by the tempo. This
// printer sits outside the unnamed namespace, beside Note, so that GoogleTest finds it for failure
// messages.
void PrintTo(const Note& n, std::ostream* out) { *out << "{" << n.key << " at " << n.beat << " for " << n.beats << "}"; }

namespace {

TEST(ScoreNotes, ReadNotesChordsRestsAndLengthsThatCarryOn) {
    const struct {
        const char* notation;
        std::vector<Note> notes;
    } cases[] = {
        {"", {}},
        {"C4", {{60, 0, 1}}},
        {"C4:.5 E4 G4:2", {{60, 0, .5}, {64, .5, .5}, {67, 1, 2}}},
        {"A4:1/4 | -:3/4 Bb3", {{69, 0, .25}, {58, 1, .75}}},
        {"  C4+E4+G4:1.5\n-:.5 F#5 ", {{60, 0, 1.5}, {64, 0, 1.5}, {67, 0, 1.5}, {78, 2, .5}}},
    };
    // A length carries on, even from a rest: after "-:3/4", Bb3 starts at beat 1 and lasts .75.
    for (const auto& c : cases) EXPECT_EQ(ParseNotes(c.notation), c.notes) << "\"" << c.notation << "\"";
}

TEST(ScoreNotes, NameTheTokenThatIsNoNoteOrNoLength) {
    for (const char* bad : {"H4", "C4:0", "C4:-1", "C4:x", "C4:1/0", "C4+:1", "C4++E4", "C:1", "c4"}) {
        try {
            ParseNotes(std::string("D4 ") + bad + " E4");
            ADD_FAILURE() << bad << " was taken";
        } catch (const std::invalid_argument& e) {
            // The message must quote both the bad token and the whole text.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + bad + "\" in the notes \"D4 " + bad + " E4\""), std::string::npos)
                << e.what();
        }
    }
}

TEST(Score, LastsItsLoopOrItsLastNoteAndRing) {
    const Score loop{.name = "Loop", .tempo = 120, .loopBeats = 8, .parts = {{.notes = "C4:12"}}};
    EXPECT_TRUE(loop.Loops());
    // 8 beats at 120 a minute take 4 s, although C4 alone would last 6 s.
    EXPECT_DOUBLE_EQ(loop.Seconds(), 4.0);  // notes past the loop's end ring on into its start

    const Score once{.name = "Once", .tempo = 60, .ringSeconds = 0.5,
                     .parts = {{.held = 0.5, .notes = "C4:1 E4:2"}, {.held = 1, .notes = "-:1 G4:1"}}};
    EXPECT_FALSE(once.Loops());
    // E4 starts at beat 1 and is held for half of its 2 beats.
    EXPECT_DOUBLE_EQ(once.Seconds(), 2.0 + 0.5);  // E4 let go at beat 2, G4 at beat 2 too
    EXPECT_EQ(RenderedFile(once), "sounds/Once.ogg");
}

}  // namespace
}  // namespace md::score
