// SPDX-License-Identifier: MIT
#pragma once
// A small fixed pool of threads that draw one job in horizontal bands of a pixel box at once:
// each band is a box of whole rows, so pixels of different bands never meet and each band keeps
// the job's own drawing order. The box is cut into more bands than there are threads and every
// thread, the calling one included, takes the next band left until none is: a worker that the
// system is slow to wake only leaves its share to the others. Run returns when every band is done.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/MaskShape.h"

namespace md {

class BandWorkers {
public:
    // `slot` names the thread drawing (0 is Run's caller), so that each can keep scratch of its own.
    using BandJob = std::function<void(const PixelBox& band, int slot)>;

    explicit BandWorkers(int threads);  // besides the calling thread; 0 draws everything in Run's caller
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // The threads that may draw at once, the caller included: slots 0..slots()-1.
    int slots() const { return static_cast<int>(threads_.size()) + 1; }
    // Calls job(band, slot) once for each band of `box`; together the bands cover it exactly.
    void Run(const PixelBox& box, const BandJob& job);

private:
    // Draws bands left until none is; called with the lock held, which it releases while drawing.
    void DrawBands(std::unique_lock<std::mutex>& lock, int slot);
    PixelBox Band(int index) const;
    void Work(int slot);

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const BandJob* job_ = nullptr;
    PixelBox box_;
    int bandCount_ = 0, nextBand_ = 0, drawing_ = 0;
    unsigned generation_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace md
