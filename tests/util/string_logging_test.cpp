// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "util/StringLoggingExtensions.h"

namespace md {
namespace {

using S = StringLoggingExtensions;

// Compares finished strings: each helper puts one tag pair round the message and leaves the
// message itself alone. Colours can be given as a Colors value, written by name, or as text that
// goes into the tag as it stands. Empty messages and negative sizes get their tags like the
// others.
TEST(StringLoggingExtensions, WrapsTheMessageInItsMarkupAndNothingElse) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {S::Bold("Pogodak!!!"), "<b>Pogodak!!!</b>"},
        {S::Italics("slow"), "<i>slow</i>"},
        {S::Sized("big", 24), "<size=24>big</size>"},
        {S::Sized("tiny", -3), "<size=-3>tiny</size>"},
        {S::Colored("hot", Colors::red), "<color=red>hot</color>"},
        {S::Colored("sea", Colors::aqua), "<color=aqua>sea</color>"},
        {S::Colored("sun", Colors::yellow), "<color=yellow>sun</color>"},
        {S::Colored("code", "#FF8800"), "<color=#FF8800>code</color>"},
        {S::Bold(""), "<b></b>"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(StringLoggingExtensions, ColourValuesWriteTheirNamesNotTheirNumbers) {
    // Pins the number behind the name: 16 must stay red, as 19 below must stay white, so
    // reordering the enum fails here.
    EXPECT_EQ(S::Colored("x", static_cast<Colors>(16)), "<color=red>x</color>");
    EXPECT_EQ(ColorName(Colors::darkblue), "darkblue");
    EXPECT_EQ(ColorName(Colors::lightblue), "lightblue");
    EXPECT_EQ(static_cast<int>(Colors::white), 19);
}

TEST(StringLoggingExtensions, BracesAndMarkupInTheMessageAreCopiedUnchanged) {
    EXPECT_EQ(S::Bold("{0} and {1}"), "<b>{0} and {1}</b>");
    // A lone brace would trip a formatter if the message were used as its format string.
    EXPECT_EQ(S::Colored("<i>x</i> {", "green"), "<color=green><i>x</i> {</color>");
    EXPECT_EQ(S::Italics(S::Bold("both")), "<i><b>both</b></i>");
}

}  // namespace
}  // namespace md
