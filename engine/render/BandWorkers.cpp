// SPDX-License-Identifier: MIT
#include "engine/render/BandWorkers.h"

#include <algorithm>

namespace md {
namespace {
// Bands per thread: small enough that a late thread leaves little to wait for, few enough that
// taking one costs nothing beside drawing it.
constexpr int kBandsPerThread = 4;
}  // namespace

// Pool threads take slots from 1 up, because slot 0 belongs to the thread that calls Run.
BandWorkers::BandWorkers(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this, i] { Work(i + 1); });
}

BandWorkers::~BandWorkers() {
    {
        // Set under the lock, so a worker that has just tested its wait condition cannot fall
        // asleep and miss the notify.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

PixelBox BandWorkers::Band(int index) const {
    const int64_t rows = box_.height(), n = bandCount_;
    // A band ends where the next one's formula starts, so no row is lost or drawn twice: 10 rows
    // in 4 bands split at 0, 2, 5, 7 and 10.
    return {box_.x0, box_.y0 + static_cast<int>(rows * index / n), box_.x1, box_.y0 + static_cast<int>(rows * (index + 1) / n)};
}

void BandWorkers::DrawBands(std::unique_lock<std::mutex>& lock, int slot) {
    while (nextBand_ < bandCount_) {
        const PixelBox band = Band(nextBand_++);
        const BandJob& job = *job_;
        // Counted before the lock is released, so Run cannot see zero and return while this band
        // is still being drawn.
        ++drawing_;
        lock.unlock();
        job(band, slot);
        lock.lock();
        if (--drawing_ == 0 && nextBand_ == bandCount_) done_.notify_all();
    }
}

void BandWorkers::Run(const PixelBox& box, const BandJob& job) {
    if (threads_.empty() || box.empty()) {
        job(box, 0);
        return;
    }
    std::unique_lock lock(mutex_);
    job_ = &job;
    box_ = box;
    // Never more bands than rows, so no band is empty: 4 slots ask for 16 bands, but a box 5 rows
    // high gets 5.
    bandCount_ = std::min(box.height(), slots() * kBandsPerThread);
    nextBand_ = 0;
    ++generation_;
    lock.unlock();
    wake_.notify_all();
    lock.lock();
    DrawBands(lock, 0);
    done_.wait(lock, [&] { return drawing_ == 0; });
    job_ = nullptr;
}

void BandWorkers::Work(int slot) {
    unsigned seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        // A worker that wakes after all bands are taken only notes the generation; DrawBands then
        // returns without touching job_, which may already be null.
        seen = generation_;
        DrawBands(lock, slot);
    }
}

}  // namespace md
