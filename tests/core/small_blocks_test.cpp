// SPDX-License-Identifier: MIT
// Scene objects and components share recycled memory blocks: a new one must never inherit
// anything from the one that had its block before, and live blocks must never overlap.

#include <gtest/gtest.h>

#include <cstring>

#include "TestComponents.h"
#include "engine/core/SmallBlocks.h"

namespace md::test {
namespace {

using SmallBlockReuse = EngineTest;

TEST_F(SmallBlockReuse, AComponentMadeAfterOneIsDestroyedStartsClean) {
    for (int round = 0; round < 3; ++round) {
        SceneObject& old = SceneObject::Create("Old");
        auto& used = old.AddComponent<Recorder>();
        used.label = "used";
        used.count = 41;
        Ref<Recorder> oldHandle(&used);
        Ref<SceneObject> oldObject(&old);
        Destroy(old);
        Frames(1);

        SceneObject& fresh = SceneObject::Create("Fresh");
        auto& recorder = fresh.AddComponent<Recorder>();
        EXPECT_EQ(recorder.label, "r");
        EXPECT_EQ(recorder.count, 0);
        EXPECT_TRUE(fresh.activeSelf());
        EXPECT_EQ(fresh.components().size(), 1u);
        // Handles to what went stay empty: they never reach whatever took the memory since.
        EXPECT_FALSE(oldHandle);
        EXPECT_FALSE(oldObject);
        Destroy(fresh);
        Frames(1);
    }
}

TEST(SmallBlocks, LiveBlocksAreAlignedAndNeverOverlap) {
    // Sizes in one class, in neighbouring classes, at the largest pooled size and past it.
    const size_t sizes[] = {1, 16, 17, 100, 112, SmallBlocks::kLargestBlock, SmallBlocks::kLargestBlock + 1, 5000};
    std::vector<std::pair<std::byte*, size_t>> live;
    for (int copy = 0; copy < 40; ++copy)
        for (size_t size : sizes) {
            auto* block = static_cast<std::byte*>(SmallBlocks::Allocate(size));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
            std::memset(block, copy, size);
            live.emplace_back(block, size);
        }
    std::sort(live.begin(), live.end());
    for (size_t i = 1; i < live.size(); ++i)
        EXPECT_LE(live[i - 1].first + live[i - 1].second, live[i].first) << "blocks of " << live[i - 1].second << " and "
                                                                         << live[i].second << " bytes overlap";

    for (auto& [block, size] : live) SmallBlocks::Free(block, size);
}

}  // namespace
}  // namespace md::test
