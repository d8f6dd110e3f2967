#pragma once
// A small fixed pool of threads that draw one job in horizontal bands of a pixel box at once:
// each band is a box of whole rows, so pixels of different bands never meet and each band keeps
// the job's own drawing order. The calling thread draws a band too, and Run returns only when
// every band is done.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/MaskShape.h"

namespace md {

class BandWorkers {
public:
    using BandJob = std::function<void(const PixelBox& band, int index)>;

    explicit BandWorkers(int threads);  // besides the calling thread; 0 draws everything in Run's caller
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int bands() const { return static_cast<int>(threads_.size()) + 1; }
    // Calls job(band, index) for the bands 0..bands()-1 of `box`, top to bottom.
    void Run(const PixelBox& box, const BandJob& job);

private:
    PixelBox Band(int index) const;
    void Work(int index);

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const BandJob* job_ = nullptr;
    PixelBox box_;
    unsigned generation_ = 0;
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace md
