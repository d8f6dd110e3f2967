// SPDX-License-Identifier: MIT
// Arguments of operations called by name (buttons, input scripts, animation events): a number the
// operation's parameter cannot hold is refused instead of converted.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Value.h"

namespace md {
namespace {

TEST(ValueArguments, ANumberTheParameterCannotHoldIsRefused) {
    for (double refused : {1e300, -1e300, 3e9, -2147483649.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(Value(refused).As<int>(), ValueError);
    }
    EXPECT_THROW(Value(1e300).As<float>(), ValueError);
    EXPECT_THROW(Value(-1.0).As<unsigned>(), ValueError);
    // Numbers in range convert as before: whole types drop the fraction.
    EXPECT_EQ(Value(2147483647.0).As<int>(), 2147483647);
    EXPECT_EQ(Value(-2147483648.0).As<int>(), -2147483647 - 1);
    EXPECT_EQ(Value(-2.5).As<int>(), -2);
    EXPECT_EQ(Value(0.5).As<unsigned>(), 0u);
    EXPECT_FLOAT_EQ(Value(1e30).As<float>(), 1e30f);
}

}  // namespace
}  // namespace md
