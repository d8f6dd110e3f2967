// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "AppRun.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

TEST(Startup, EachStartIsCountedAndEndsInTheMainScene) {
    TempDir dir;
    for (int start = 1; start <= 2; ++start) {
        RunResult r = RunGame(dir, {"--prefs", dir / "prefs.json", "--frames", "90"});
        ASSERT_EQ(r.status, 0) << r.log;
        EXPECT_EQ(r.dump["scene"], "MainScene") << r.log;
        EXPECT_EQ(r.dump["buildIndex"], 2);
        EXPECT_EQ(r.dump["prefs"]["appStartedNumber"], start);
        // The objects kept across scenes came along.
        EXPECT_NE(DumpObject(r.dump, "PersistentObjects/GlobalVariables"), nullptr);
    }
}

TEST(Startup, BadInputIsReportedAndNothingIsLost) {
    ExpectLoggedWarning("is damaged");
    TempDir dir;
    dir.Write("prefs.json", "{\"appStartedNumber\": 5, \"Vreme");  // damaged
    RunResult damagedPrefs = RunGame(dir, {"--prefs", dir / "prefs.json", "--frames", "90"});
    EXPECT_EQ(damagedPrefs.status, 0);
    EXPECT_EQ(damagedPrefs.dump["scene"], "MainScene");
    EXPECT_EQ(damagedPrefs.dump["prefs"]["appStartedNumber"], 1);
    EXPECT_NE(damagedPrefs.log.find("is damaged"), std::string::npos) << damagedPrefs.log;

    dir.Write("bad.txt", "at 0 tap 10 10\nat 1 jump 3\n");
    RunResult badScript = RunGame(dir, {"--prefs", dir / "prefs.json", "--input", dir / "bad.txt"});
    EXPECT_EQ(badScript.status, 2);
    EXPECT_TRUE(badScript.dump.is_null());  // nothing ran

    RunResult badOption = RunGame(dir, {"--prefs", dir / "prefs.json", "--colour", "red"});
    EXPECT_EQ(badOption.status, 2);

    ExpectLoggedError("could not start: there is no scene named \"NoSuchScene\" in the build list");
    RunResult unknownScene = RunGame(dir, {"--prefs", dir / "prefs.json", "--scene", "NoSuchScene"});
    EXPECT_EQ(unknownScene.status, 1);
}

// A file whose contents cannot be read never stops the start; what could be read is kept.
TEST(Startup, AnUnreadablePreferenceValueNeverStopsTheStart) {
    ExpectLoggedWarning("is not readable, so it was left out");
    ExpectLoggedWarning("the original is kept as");
    TempDir dir;
    dir.Write("prefs.json", "{\"Coins\": 1e400, \"appStartedNumber\": 7, \"alreadyRated\": 1}");
    RunResult r = RunGame(dir, {"--prefs", dir / "prefs.json", "--frames", "90"});
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump["scene"], "MainScene");
    EXPECT_EQ(r.dump["prefs"]["appStartedNumber"], 8);
    EXPECT_FALSE(r.dump["prefs"].contains("Coins"));
    EXPECT_NE(r.log.find("\"Coins\""), std::string::npos) << r.log;
}

// A preference path that is no regular file is refused as a bad option would be, and left alone.
TEST(Startup, APreferencePathThatIsNoRegularFileIsRefused) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "folder");
    for (const char* name : {"fifo", "folder"}) {
        SCOPED_TRACE(name);
        auto type = std::filesystem::status(dir / name).type();
        ExpectLoggedError("not a regular file; it is left as it is");
        RunResult r = RunGame(dir, {"--prefs", dir / name, "--frames", "10"});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.dump.is_null());  // nothing ran
        EXPECT_EQ(std::filesystem::status(dir / name).type(), type);
    }
}

// The start count stops at the largest count it can hold instead of running over.
TEST(Startup, TheStartCountSaturates) {
    TempDir dir;
    dir.Write("prefs.json", "{\"appStartedNumber\": 2147483647, \"alreadyRated\": 1}");
    RunResult r = RunGame(dir, {"--prefs", dir / "prefs.json", "--frames", "90"});
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump["prefs"]["appStartedNumber"], 2147483647);
}

TEST(Startup, ScriptedInputDrivesTheGameAndCanDumpMidway) {
    TempDir dir;
    dir.Write("script.txt",
              "# open the main scene, look, then quit\n"
              "at 0.5 dump " + (dir / "mid.json") + "\n"
              "at 1.0 call Canvas MenuManager.LoadScene \"\"\n"
              "at 1.2 quit\n");
    RunResult r = RunGame(dir, {"--prefs", dir / "prefs.json", "--scene", "MainScene", "--frames", "600", "--input",
                                dir / "script.txt"});
    ASSERT_EQ(r.status, 0);
    auto mid = nlohmann::json::parse(dir.Read("mid.json"));
    EXPECT_EQ(mid["scene"], "MainScene");
    EXPECT_LT(r.dump["frameCount"].get<int>(), 100);  // the quit ended the run early
    EXPECT_NE(r.log.find("Can't load scene: Level name to set"), std::string::npos);
}

}  // namespace
}  // namespace md::test
