// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/NumberText.h"

namespace md {
namespace {

// The browser build reads and writes numbers through the fallback: it must agree with the
// standard library, refusals included.
TEST(NumberText, FallbackReadsAsTheStandardLibrary) {
    // Mixes plain numbers with the edges where two parsers tend to differ: a bare point, exponents
    // out of range, infinities, signs, hexadecimal, and stray characters before or after the
    // number.
    const std::vector<std::string> texts = {
        "0", "-0", "1", "0.25", "-12.5", "1e3", "1E-3", ".5", "5.", "2.5e+2", "1e400", "1e-400", "inf", "-inf",
        "nan", "", "-", "+1", " 1", "1 ", "0x10", "-0x1p3", "1,5", "1.5s", "--1", "e5", "."};
    for (const std::string& text : texts) {
        // Both start from the same value that no text here spells.
        double standard = -7, fallback = -7;
        const bool standardRead = ReadWholeNumber(text, standard);
        const bool fallbackRead = number_text_fallback::ReadWholeNumber(text, fallback);
        EXPECT_EQ(standardRead, fallbackRead) << '"' << text << '"';
        // Values are compared only when both reads succeed. NaN is left out because it never
        // equals itself, so two correct reads would still fail.
        if (standardRead && fallbackRead && !std::isnan(standard)) {
            EXPECT_EQ(standard, fallback) << '"' << text << '"';
        }
    }
}

TEST(NumberText, FallbackWritesAsTheStandardLibrary) {
    // Includes negative zero, fractions with no exact binary form, sizes where exponent notation
    // may become shorter, the smallest float above zero and both infinities.
    const std::vector<float> values = {0.0f, -0.0f, 1.0f, 30.0f, 12.5f, -3.25f, 0.1f, 1.0f / 3.0f, 100.0f, 1234567.0f,
                                       1e6f, 1e-5f, 0.0001f, 123456.7f, 3e38f, 1e-45f,
                                       std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float v : values) EXPECT_EQ(number_text_fallback::ShortestText(v), ShortestText(v)) << v;
    // The loop shows only that the two writers agree; this fixes what the text actually is.
    EXPECT_EQ(ShortestText(12.5f), "12.5");
}

}  // namespace
}  // namespace md
