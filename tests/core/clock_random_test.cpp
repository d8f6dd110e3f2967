// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

namespace md {
namespace {

// Pins down ISO time parsing and tick counts, then the bounds and repeatability of the random
// source. Each time goes from text to ticks and back both ways, so reading and writing must agree.
// The random tests seed the generator first, which keeps their draws the same from run to run.
TEST(ClockTest, TicksCountFromTheYearOne) {
    // A tick is 100 ns: the 2019 case is 737356 whole days plus 39818 seconds, times 10000000.
    struct Case {
        const char* iso;
        int64_t ticks;
    } cases[] = {
        {"0001-01-01T00:00:00", 0},
        {"2019-10-25T11:03:38", 637075982180000000},
        {"2000-02-29T00:00:00", 630873792000000000},
    };
    for (auto& c : cases) {
        auto t = DateTime::ParseIso(c.iso);
        ASSERT_TRUE(t) << c.iso;
        EXPECT_EQ(t->Ticks(), c.ticks) << c.iso;
        EXPECT_EQ(DateTime::FromTicks(c.ticks), *t) << c.iso;
        EXPECT_EQ(t->Iso(), c.iso);
    }
}

TEST(ClockTest, BadTimesAreRefused) {
    // In turn: no leap day in 2019, month 13, no time part, hour 24, a trailing letter, no date at
    // all.
    for (const char* bad : {"2019-02-29T10:00:00", "2019-13-01T00:00:00", "2019-10-25", "2019-10-25T24:00:00",
                            "2019-10-25T11:03:38x", "yesterday"})
        EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
}

TEST(RandomTest, RealRangesIncludeBothEndsIntegerRangesExcludeTheTop) {
    Random::Seed(1);
    bool sawTop = false;
    for (int i = 0; i < 20000; ++i) {
        float f = Random::Range(1.0f, 3.99f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 3.99f);
        int n = Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        sawTop = sawTop || n == 2;
    }
    // Without this, a generator that gave just 0 and 1 would pass; 2 is the highest value allowed.
    EXPECT_TRUE(sawTop);
    // An empty integer range gives its lower end back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Seed(42);
    float a = Random::Value();
    Random::Seed(42);
    EXPECT_EQ(Random::Value(), a);
}

}  // namespace
}  // namespace md
