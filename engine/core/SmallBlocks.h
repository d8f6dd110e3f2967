// SPDX-License-Identifier: MIT
#pragma once
// Memory for scene objects and components. A scene that breaks a fruit makes and drops dozens of
// objects with their components in one frame; taking those blocks from per-size free lists is
// far cheaper than asking the general allocator for each one. Freed blocks are kept for the next
// object of the same size class and never handed back. (The standard library's
// unsynchronized_pool_resource measured a little slower at breaking a fruit, and the browser
// build's standard library has none.)
//
// Scene objects and components live on the game's one thread, and so does this memory. Under the
// address sanitizer every block comes from the general allocator, so that use after free is caught.

#include <cstddef>
#include <new>

namespace md {

class SmallBlocks {
public:
    // Blocks up to this many bytes come from the free lists; larger ones from the general allocator.
    static constexpr size_t kLargestBlock = 1024;

    static void* Allocate(size_t bytes);
    // `bytes` is what was asked of Allocate for this block.
    static void Free(void* block, size_t bytes) noexcept;
};

// Hands SmallBlocks to std::allocate_shared (object and shared count in one block).
template <class T>
struct SmallBlockAllocator {
    using value_type = T;
    static_assert(alignof(T) <= alignof(std::max_align_t), "small blocks are aligned for ordinary types only");

    SmallBlockAllocator() = default;
    template <class U>
    SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}

    T* allocate(size_t n) { return static_cast<T*>(SmallBlocks::Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { SmallBlocks::Free(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const SmallBlockAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace md
