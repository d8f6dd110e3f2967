// SPDX-License-Identifier: MIT
#include "engine/core/SmallBlocks.h"

#include <array>
#include <memory>
#include <vector>

namespace md {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kGrain = alignof(std::max_align_t);
constexpr size_t kClasses = SmallBlocks::kLargestBlock / kGrain;
constexpr size_t kChunkBytes = 64 * 1024;

// The link is written into the freed block itself, so a list costs no extra memory, and the
// block's old contents are partly overwritten.
struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::array<FreeBlock*, kClasses> free{};
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::byte* rest = nullptr;  // the unused end of the newest chunk
    size_t restBytes = 0;

    void* Carve(size_t bytes) {
        if (restBytes < bytes) {
            // What is left of the old chunk is too small for this class; it stays unused.
            // Left uninitialised: every block is written by its object before it is read.
            chunks.push_back(std::unique_ptr<std::byte[]>(new std::byte[kChunkBytes]));
            rest = chunks.back().get();
            restBytes = kChunkBytes;
        }
        void* block = rest;
        rest += bytes;
        restBytes -= bytes;
        return block;
    }
};

Pools& ThePools() {
    // Never destroyed: blocks may be freed by objects that outlive every other static.
    static Pools* pools = new Pools;
    return *pools;
}

// Rounds up to whole grains and counts from 0: with a grain of 16, 1 to 16 bytes give class 0, 17
// gives 1 and 1024 gives 63. Zero bytes would wrap around, so callers sort that out first.
size_t ClassOf(size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

}  // namespace

void* SmallBlocks::Allocate(size_t bytes) {
    if (!kPooled || bytes == 0 || bytes > kLargestBlock) return ::operator new(bytes);
    Pools& pools = ThePools();
    const size_t c = ClassOf(bytes);
    if (FreeBlock* block = pools.free[c]) {
        pools.free[c] = block->next;
        return block;
    }
    // The full class size is carved, not `bytes`, so the block fits any later request of its class
    // and the next one stays aligned.
    return pools.Carve((c + 1) * kGrain);
}

void SmallBlocks::Free(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (!kPooled || bytes == 0 || bytes > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    Pools& pools = ThePools();
    const size_t c = ClassOf(bytes);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pools.free[c];
    pools.free[c] = freed;
}

}  // namespace md
