// SPDX-License-Identifier: MIT
// Fruit slice with the keyboard only: Tab brings the focus to a flying fruit, Enter slices it;
// bombs never take the focus.

#include <gtest/gtest.h>

#include "tests/app/AppRun.h"

namespace md::test {
namespace {

TEST(FruitSliceKeys, EnterSlicesTheFocusedFruitAndBombsAreNeverFocused) {
    TempDir dir;
    dir.Write("prefs.json", R"({"FruitSliceTut": 1})");
    // The start popup's button first, then a fruit at a time.
    std::string script = "at 1 key tab\nat 1.2 key enter\n";
    for (double t = 3; t < 15; t += 0.4)
        script += "at " + std::to_string(t) + " key tab\nat " + std::to_string(t + 0.1) + " key enter\n";
    dir.Write("script.txt", script);
    const RunResult r = RunGame(dir, {"--scene", "MiniGameFruitSlice", "--seed", "3", "--prefs", dir / "prefs.json", "--frames", "960",
                                      "--input", dir / "script.txt"});
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump["scene"], "MiniGameFruitSlice");
    const nlohmann::json* controller = DumpObject(r.dump, "FruitSliceController");
    ASSERT_TRUE(controller);
    EXPECT_GE((*controller)["score"].get<int>(), 500) << "several fruit sliced by Enter";
    EXPECT_EQ(r.log.find("You sliced the bomb"), std::string::npos);
}

}  // namespace
}  // namespace md::test
