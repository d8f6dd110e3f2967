// SPDX-License-Identifier: MIT
// The keys of an input script: back, and the keys of the keyboard focus; an unknown key is named.
#include <gtest/gtest.h>

#include "engine/platform/InputScript.h"

namespace md {
namespace {

// One script holds every key, a line each, so the commands come out in script order and can be
// checked by position: back first, then the eight focus keys.
TEST(InputScriptKeys, EveryFocusKeyReadsAndAnUnknownOneIsNamed) {
    ScriptError err;
    auto cmds = ParseInputScript("at 1 key back\nat 2 key tab\nat 3 key backtab\nat 4 key enter\nat 5 key space\n"
                                 "at 6 key left\nat 7 key right\nat 8 key up\nat 9 key down\n",
                                 "k.txt", err);
    ASSERT_TRUE(cmds) << err.message;
    ASSERT_EQ(cmds->size(), 9u);
    EXPECT_EQ((*cmds)[0].kind, ScriptCommand::Kind::Back);
    // In script order: expected[i] belongs to command i + 1, since command 0 is back, which has a
    // kind of its own and carries no key here.
    const Input::Key expected[] = {Input::Key::Tab,  Input::Key::TabBack, Input::Key::Enter, Input::Key::Space,
                                   Input::Key::Left, Input::Key::Right,   Input::Key::Up,    Input::Key::Down};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ((*cmds)[i + 1].kind, ScriptCommand::Kind::Key);
        EXPECT_EQ((*cmds)[i + 1].key, expected[i]);
    }
    EXPECT_FALSE(ParseInputScript("at 1 key escape\n", "k.txt", err));
    // A find position of 0 means the message opens with this text, so file and line number come
    // first.
    EXPECT_EQ(err.message.rfind("k.txt:1: unknown key 'escape'", 0), 0u) << err.message;
    EXPECT_FALSE(ParseInputScript("at 1 key\n", "k.txt", err));
    EXPECT_NE(err.message.find("key needs one key"), std::string::npos) << err.message;
}

}  // namespace
}  // namespace md
