// SPDX-License-Identifier: MIT
// The desktop's synthesis: a worker thread makes the voices while the frames go on.
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/audio/Speech.h"
#include "engine/audio/SynthesisQueue.h"

namespace md {
namespace {

// Hands phrases from the calling thread to one worker, which runs the synthesiser and files each
// result in a map that callers poll with Made. One mutex guards the waiting phrase, the results
// and the quit flag, and the condition variable wakes the worker when a request or the destructor
// changes them. The lock is let go during synthesis, so callers need not wait for it.
class ThreadedSynthesisQueue final : public SynthesisQueue {
public:
    explicit ThreadedSynthesisQueue(std::unique_ptr<SpeechSynthesiser> synthesiser)
        : synthesiser_(std::move(synthesiser)), worker_([this] { Work(); }) {}

    ~ThreadedSynthesisQueue() override {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock, so the worker cannot miss it between testing its condition and
            // falling asleep. A synthesis already running still finishes before the join returns.
            quit_ = true;
        }
        wake_.notify_one();
        worker_.join();
    }

    ThreadedSynthesisQueue(const ThreadedSynthesisQueue&) = delete;
    ThreadedSynthesisQueue& operator=(const ThreadedSynthesisQueue&) = delete;

    void Request(const std::string& phrase) override {
        {
            std::lock_guard lock(mutex_);
            waiting_.clear();
            if (!made_.contains(phrase)) waiting_.push_back(phrase);
        }
        wake_.notify_one();
    }

    void Forget() override {
        std::lock_guard lock(mutex_);
        waiting_.clear();
    }

    bool Made(const std::string& phrase, AudioClipPtr& clip) const override {
        std::lock_guard lock(mutex_);
        auto it = made_.find(phrase);
        if (it == made_.end()) return false;
        clip = it->second;
        return true;
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return quit_ || !waiting_.empty(); });
            if (quit_) return;
            const std::string phrase = std::move(waiting_.front());
            waiting_.pop_front();
            // A phrase requested again during its own synthesis was not yet in made_ and so was
            // queued a second time; this drops the repeat.
            if (made_.contains(phrase)) continue;
            lock.unlock();
            AudioClipPtr clip = synthesiser_->Synthesise(phrase);
            lock.lock();
            // A null clip is stored too, so a failed phrase counts as made and is not tried again.
            made_[phrase] = std::move(clip);
        }
    }

    std::unique_ptr<SpeechSynthesiser> synthesiser_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> waiting_;
    std::map<std::string, AudioClipPtr, std::less<>> made_;
    bool quit_ = false;
    std::thread worker_;  // last: it starts once everything it uses is made
};

}  // namespace

std::unique_ptr<SynthesisQueue> SynthesisQueue::Make(std::unique_ptr<SpeechSynthesiser> synthesiser) {
    return std::make_unique<ThreadedSynthesisQueue>(std::move(synthesiser));
}

}  // namespace md
