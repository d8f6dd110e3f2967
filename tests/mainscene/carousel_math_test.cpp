// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "mainscene/CarouselMath.h"

namespace md::carousel {
namespace {

// Checks the carousel's plain arithmetic on cells of 400 with gaps of 50, which makes a pitch of
// 450. Snap points come first, then the choice of the interval that holds a position, then the
// size and grey an entry takes from its distance to the centre. The same numbers link the groups:
// the snap points 450, 0 and -450 are the input of the interval test, and half a pitch, 225, is
// the reach of an interval.
TEST(CarouselMath, SnapPointsRunFromTheFirstEntryDownByOnePitch) {
    // Three cells of 400 with 50 between: the content is 1300 long.
    EXPECT_EQ(SnapPositions(3, 1300, 400, 50), (std::vector<float>{450, 0, -450}));
    // The first point is half the content less half a cell: 850 / 2 - 400 / 2 = 225, and one pitch
    // lower lies -225.
    EXPECT_EQ(SnapPositions(2, 850, 400, 50), (std::vector<float>{225, -225}));
    EXPECT_TRUE(SnapPositions(0, 0, 400, 50).empty());
}

TEST(CarouselMath, APositionBelongsToTheFirstSnapIntervalThatHoldsIt) {
    const std::vector<float> snaps{450, 0, -450};
    const float half = 225;
    struct Case {
        float position;
        std::optional<int> want;
    } cases[] = {
        {450, 0}, {675, 0}, {675.5f, std::nullopt}, {226, 0}, {225, 0},
        {224.5f, 0},  // inside the one-unit overlap below an interval: the first one wins
        {224, 1}, {0, 1}, {-225, 1}, {-225.5f, 1}, {-226, 2}, {-675, 2}, {-676, std::nullopt},
    };
    // With half a pitch of 225 the first interval runs from 675 down to just above 224, so 224.5
    // still gives 0 while 224 gives 1. Outside the outermost intervals there is no index at all,
    // not the nearest one.
    for (const auto& c : cases) EXPECT_EQ(SnapIntervalIndex(snaps, c.position, half), c.want) << c.position;
}

TEST(CarouselMath, ScaleFollowsTheDistanceLinearlyBetweenFocusedAndUnfocused) {
    const float pitch = 450, f = 1.2f, u = 0.8f;
    EXPECT_FLOAT_EQ(FocusScale(0, pitch, f, u), 1.2f);
    // Halfway along the pitch: 1.2 + (0.8 - 1.2) x 225 / 450 = 1.0. Beyond a full pitch the scale
    // stays at 0.8.
    EXPECT_FLOAT_EQ(FocusScale(225, pitch, f, u), 1.0f);
    EXPECT_FLOAT_EQ(FocusScale(-225, pitch, f, u), 1.0f);
    EXPECT_FLOAT_EQ(FocusScale(450, pitch, f, u), 0.8f);
    EXPECT_FLOAT_EQ(FocusScale(700, pitch, f, u), 0.8f);
    EXPECT_FLOAT_EQ(FocusScale(-900, pitch, f, u), 0.8f);
}

TEST(CarouselMath, GreyIsWhiteAtTheCentreAndTheShadeAPitchAway) {
    const float pitch = 450, u = 0.8f;
    EXPECT_FLOAT_EQ(FocusGrey(0, pitch, 0.5f, u, 1.2f), 1.0f);
    // The grey drops from 1 to 0.5 over a pitch, so half a pitch gives 1 - 0.5 x 0.5 = 0.75.
    EXPECT_FLOAT_EQ(FocusGrey(225, pitch, 0.5f, u, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(FocusGrey(-450, pitch, 0.5f, u, 0.8f), 0.5f);
    // A shade equal to the unfocused scale takes the scale itself.
    EXPECT_FLOAT_EQ(FocusGrey(225, pitch, 0.8f, u, 1.0f), 1.0f);
}

}  // namespace
}  // namespace md::carousel
