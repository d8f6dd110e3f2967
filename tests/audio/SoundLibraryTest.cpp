// SPDX-License-Identifier: MIT
#include "engine/audio/SoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/SoundRecipes.h"
#include "engine/core/Log.h"
#include "tests/support/LoggedFaults.h"

namespace md {
namespace {

// Counts the runs of Beep. It stands outside the tests because a recipe is registered as a plain
// function, which has nowhere to keep a count of its own.
int beepsMade = 0;

synth::Track Beep() {
    ++beepsMade;
    return synth::Track::Of({.hz = 880, .seconds = 0.1f});
}

// Three times as long as Beep, so that a clip's length tells which of the two recipes made it.
synth::Track Boop() { return synth::Track::Of({.hz = 220, .seconds = 0.3f}); }

TEST(AudioClip, MakesItsSamplesOnceWhenFirstAskedFor) {
    int made = 0;
    const AudioClip clip("Beep", 1000, std::function<AudioClip::Samples()>([&] {
        ++made;
        return AudioClip::Samples(500, 7);
    }));
    EXPECT_EQ(clip.name(), "Beep");
    EXPECT_EQ(made, 0);  // naming a clip costs nothing
    // The length follows from the samples, 500 at 1000 a second, so asking for it runs the
    // function. The samples() call after it reuses the result, and the count stays at 1.
    EXPECT_FLOAT_EQ(clip.Length(), 0.5f);
    EXPECT_EQ(clip.samples()[499], 7);
    EXPECT_EQ(made, 1);
}

TEST(SoundLibrary, SynthesisesARegisteredClipWhenFirstPlayedAndKnowsNoOtherName) {
    RegisterSoundRecipe("TestBeep", Beep);
    const AudioClipPtr beep = SoundLibrary::Get("TestBeep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beepsMade, 0);  // registering and naming a clip costs nothing
    // This is what first runs the recipe. The samples() call below finds them already made.
    EXPECT_NEAR(beep->Length(), 0.1f, 0.001f);
    // Asking again gives the very same clip, so samples made for one user serve the next.
    EXPECT_EQ(SoundLibrary::Get("TestBeep"), beep);
    beep->samples();
    EXPECT_EQ(beepsMade, 1);
    EXPECT_EQ(SoundLibrary::Get("NoSuchSound"), nullptr);
    EXPECT_EQ(SoundLibrary::Get(""), nullptr);
    EXPECT_EQ(SoundLibrary::Get("testbeep"), nullptr);  // names are exact
}

TEST(SoundLibrary, KnowsASoundFileByNameAndLengthWithoutOpeningIt) {
    RegisterSoundFile("TestTune", "sounds/TestTune.ogg", 2.5f);
    const AudioClipPtr tune = SoundLibrary::Get("TestTune");
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(tune->file(), "sounds/TestTune.ogg");
    EXPECT_FLOAT_EQ(tune->Length(), 2.5f);
    EXPECT_FALSE(tune->Empty());
    EXPECT_TRUE(tune->IsMade());  // nothing to synthesise
    EXPECT_TRUE(tune->samples().empty());

    // Files and recipes share one set of names.
    test::ExpectLoggedError("The sound \"TestTune\" is registered twice");
    Log::StartCapture();
    // The name is already taken by a file, so the recipe is refused with an error and the clip
    // handed out before stays in place.
    RegisterSoundRecipe("TestTune", Beep);
    EXPECT_TRUE(Log::CapturedContaining("\"TestTune\" is registered twice"));
    EXPECT_EQ(SoundLibrary::Get("TestTune"), tune);
    Log::ResetForTests();
}

TEST(SoundLibrary, ANameIsRegisteredOnceAndListedInTheOrderItCame) {
    Log::ResetForTests();
    Log::StartCapture();
    RegisterSoundRecipe("TestOnce", Boop);
    RegisterSoundRecipe("TestAfter", Boop);
    // Repeating a name is a fault only when the recipe differs: Boop again logs nothing, while
    // Beep under the same name is reported below.
    RegisterSoundRecipe("TestOnce", Boop);  // the same recipe again is no fault
    EXPECT_TRUE(Log::TakeCaptured().empty());
    const AudioClipPtr first = SoundLibrary::Get("TestOnce");
    test::ExpectLoggedError("The sound \"TestOnce\" is registered twice");
    RegisterSoundRecipe("TestOnce", Beep);
    EXPECT_TRUE(Log::CapturedContaining("\"TestOnce\" is registered twice"));
    EXPECT_EQ(SoundLibrary::Get("TestOnce"), first);
    // 0.3 seconds is Boop's length; Beep would give 0.1. The first registration won.
    EXPECT_NEAR(first->Length(), 0.3f, 0.001f);
    const auto& names = SoundLibrary::Names();
    // Three registrations of the name, one of them refused, still leave a single entry, at the
    // place of the first.
    EXPECT_EQ(std::count(names.begin(), names.end(), "TestOnce"), 1);
    EXPECT_LT(std::find(names.begin(), names.end(), "TestOnce"), std::find(names.begin(), names.end(), "TestAfter"));
    Log::ResetForTests();
}

}  // namespace
}  // namespace md
