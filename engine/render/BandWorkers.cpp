#include "engine/render/BandWorkers.h"

namespace md {

BandWorkers::BandWorkers(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this, i] { Work(i + 1); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

PixelBox BandWorkers::Band(int index) const {
    const int64_t rows = box_.height(), n = bands();
    return {box_.x0, box_.y0 + static_cast<int>(rows * index / n), box_.x1, box_.y0 + static_cast<int>(rows * (index + 1) / n)};
}

void BandWorkers::Run(const PixelBox& box, const BandJob& job) {
    if (threads_.empty() || box.empty()) {
        job(box, 0);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        box_ = box;
        busy_ = static_cast<int>(threads_.size());
        ++generation_;
    }
    wake_.notify_all();
    job(Band(0), 0);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return busy_ == 0; });
    job_ = nullptr;
}

void BandWorkers::Work(int index) {
    unsigned seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        const BandJob& job = *job_;
        const PixelBox band = Band(index);
        lock.unlock();
        job(band, index);
        lock.lock();
        if (--busy_ == 0) done_.notify_one();
    }
}

}  // namespace md
