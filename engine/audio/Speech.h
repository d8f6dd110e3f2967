// SPDX-License-Identifier: MIT
#pragma once
// Spoken words: one phrase at a time, said through the process-wide audio backend. A phrase is
// synthesised on a worker thread the first time it is said and kept for the rest of the run, so
// a frame never waits for the voice. Saying a new phrase replaces the one being said.
//
// Without a synthesiser (headless runs and tests) nothing sounds, but every phrase is logged as
// "say: PHRASE" and counts as being said for about as long as a slow voice would take.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace md {

// Turns a phrase into samples. Called on the speech thread only.
class SpeechSynthesiser {
public:
    virtual ~SpeechSynthesiser() = default;
    virtual AudioClipPtr Synthesise(const std::string& phrase) = 0;
};

class Speech {
public:
    // Says the phrase at volume 0..1, stopping what was being said. An empty phrase only stops.
    static void Say(const std::string& phrase, float volume);
    // Stops the voice and forgets a phrase still waiting for its synthesis.
    static void Stop();
    // The phrase being said or waiting for its voice; empty when quiet.
    static const std::string& Saying();
    static bool Speaking() { return !Saying().empty(); }
    // The last hundred phrases said since the start (or the last reset), oldest first.
    static const std::vector<std::string>& Said();

    // Once a frame, on the main thread: starts a voice whose synthesis has finished and notices
    // the end of the one playing.
    static void Advance(double seconds);

    // Sets the synthesiser (null: the silent, recording one), dropping the cache.
    static void SetSynthesiser(std::unique_ptr<SpeechSynthesiser> synthesiser);
    // The same for a voice that comes after its language was chosen (the browser fetches its
    // data then): the phrase being said meanwhile is voiced from its start.
    static void SetLateSynthesiser(std::unique_ptr<SpeechSynthesiser> synthesiser);
    // Phrases whose samples are ready.
    static bool IsCached(const std::string& phrase);
    // Tests: quiet, nothing said, the recording synthesiser.
    static void ResetForTests();
};

// The voice of a language, a code as the catalogues name it ("en", "de", "pt_BR"): each platform
// chooses its own; null (with a warning) when it has none for the language.
std::unique_ptr<SpeechSynthesiser> MakeVoice(const std::string& language);
// The friendly, slow English voice of the flite library.
std::unique_ptr<SpeechSynthesiser> MakeFliteVoice();
// espeak-ng's voice of the language, slowed down a little; it speaks every language of the game.
std::unique_ptr<SpeechSynthesiser> MakeEspeakVoice(const std::string& language);

}  // namespace md
