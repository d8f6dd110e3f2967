// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "mainscene/VisitTime.h"

namespace md {
namespace {

// Checks that a visit time survives being written and read back, that several other date layouts
// are still read, and that near misses yield an empty result instead of a wrong time. The
// single-digit day, hour and second here show the zero padding of the written form.
TEST(VisitTime, IsWrittenInOneFixedFormThatReadsBack) {
    const DateTime t{2019, 10, 5, 9, 3, 8};
    EXPECT_EQ(FormatVisitTime(t), "2019-10-05 09:03:08");
    EXPECT_EQ(ParseVisitTime(FormatVisitTime(t)), t);
    const DateTime late{2024, 12, 31, 23, 59, 59};
    EXPECT_EQ(ParseVisitTime(FormatVisitTime(late)), late);
}

TEST(VisitTime, ReadsTheGeneralFormsOlderVersionsWrote) {
    // With AM or PM a slashed date is month first; without it, day first, as in 25/10/2019. Twelve
    // is the special hour: 12:00:01 AM reads as hour 0, while 12:30:00 PM stays 12.
    struct Case {
        const char* text;
        DateTime want;
    } cases[] = {
        {"10/25/2019 11:03:38 AM", {2019, 10, 25, 11, 3, 38}},
        {"10/25/2019 11:03:38 PM", {2019, 10, 25, 23, 3, 38}},
        {"1/2/2020 12:00:01 AM", {2020, 1, 2, 0, 0, 1}},
        {"1/2/2020 12:30:00 PM", {2020, 1, 2, 12, 30, 0}},
        {"3/4/2021 7:05:09 pm", {2021, 3, 4, 19, 5, 9}},
        {"25.10.2019 11:03:38", {2019, 10, 25, 11, 3, 38}},
        {"25.10.2019. 11:03:38", {2019, 10, 25, 11, 3, 38}},
        {"5.3.2021 7:05:09", {2021, 3, 5, 7, 5, 9}},
        {"25/10/2019 11:03:38", {2019, 10, 25, 11, 3, 38}},
        {"2019/10/25 11:03:38", {2019, 10, 25, 11, 3, 38}},
        {"2019-10-25T11:03:38", {2019, 10, 25, 11, 3, 38}},
    };
    for (const auto& c : cases) {
        auto got = ParseVisitTime(c.text);
        // Stops the test here on failure, because the next line dereferences the result.
        ASSERT_TRUE(got.has_value()) << c.text;
        EXPECT_EQ(*got, c.want) << c.text;
    }
}

TEST(VisitTime, UnreadableTextsGiveNothing) {
    // Many texts are one step from a readable one: 31 February, hour 24, hour 13 with PM, or no
    // seconds.
    for (const char* text : {"", "yesterday", "25 okt 2019 11:03:38", "10/25/2019", "13/25/2019 11:03:38 AM",
                             "31.02.2019 10:00:00", "25.10.2019 24:00:00", "10/25/2019 13:03:38 PM",
                             "2019-10-25 11:03:38 AM", "25-10-2019 11:03:38", "25.10.2019 11:03:38 later",
                             "2019-10-25 11:03"})
        EXPECT_FALSE(ParseVisitTime(text).has_value()) << text;
}

}  // namespace
}  // namespace md
