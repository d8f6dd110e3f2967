// SPDX-License-Identifier: MIT
#include "engine/audio/AudioBackend.h"

#include <gtest/gtest.h>

#include "engine/audio/SilentBackend.h"

namespace md {
namespace {

// Counts itself so the test can see when the process-wide backend lets go of it.
class CountedBackend : public SilentBackend {
public:
    explicit CountedBackend(int& alive) : alive_(alive) { ++alive_; }
    ~CountedBackend() override { --alive_; }

private:
    int& alive_;
};

TEST(Audio, IsSilentUntilABackendIsSetAndSilentAgainAfterNull) {
    EXPECT_NE(dynamic_cast<SilentBackend*>(&Audio()), nullptr);

    int alive = 0;
    auto owned = std::make_unique<CountedBackend>(alive);
    CountedBackend* counted = owned.get();
    SetAudioBackend(std::move(owned));
    EXPECT_EQ(&Audio(), counted);

    SetAudioBackend(nullptr);
    EXPECT_EQ(alive, 0);  // the old backend is gone, its voices with it
    EXPECT_NE(dynamic_cast<SilentBackend*>(&Audio()), nullptr);
}

}  // namespace
}  // namespace md
