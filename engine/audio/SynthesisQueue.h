// SPDX-License-Identifier: MIT
#pragma once
// The phrases waiting for a voice and the voices made, kept for the run. Where the synthesis runs
// is the platform's choice, each in a file of its own: the desktop's on a worker thread
// (SynthesisQueueDesktop.cpp), the browser's, which has one thread, on the main thread between
// frames (SynthesisQueueBrowser.cpp). Either way a frame never waits for more than one phrase.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace md {

class SpeechSynthesiser;

class SynthesisQueue {
public:
    static std::unique_ptr<SynthesisQueue> Make(std::unique_ptr<SpeechSynthesiser> synthesiser);
    virtual ~SynthesisQueue() = default;

    // Only the newest request matters: older ones not yet started are dropped.
    virtual void Request(const std::string& phrase) = 0;
    // Drops the phrase waiting, if any.
    virtual void Forget() = 0;
    // Whether the phrase's synthesis has finished; its clip (null when it failed) in `clip`.
    virtual bool Made(const std::string& phrase, AudioClipPtr& clip) const = 0;
    // Once a frame, on the main thread, while a phrase waits: a queue without a thread of its own
    // synthesises it here.
    virtual void Pump() {}
};

}  // namespace md
