// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "AppRun.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

// The first start finds no preference file and counts 1; the second reads what the first saved and
// counts 2.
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
    // The text breaks off inside a key, so it is not valid JSON as a whole. The count of 5 is not
    // taken over, and this start is counted as 1 instead of 6.
    dir.Write("prefs.json", "{\"appStartedNumber\": 5, \"Vreme");  // damaged
    RunResult damagedPrefs = RunGame(dir, {"--prefs", dir / "prefs.json", "--frames", "90"});
    EXPECT_EQ(damagedPrefs.status, 0);
    EXPECT_EQ(damagedPrefs.dump["scene"], "MainScene");
    EXPECT_EQ(damagedPrefs.dump["prefs"]["appStartedNumber"], 1);
    EXPECT_NE(damagedPrefs.log.find("is damaged"), std::string::npos) << damagedPrefs.log;

    // The first line is a valid tap at time 0, the second an unknown command. The script is
    // checked as a whole before the first frame, so even the valid tap does not run.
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
    // 1e400 is beyond the largest double, about 1.8e308, so this one value cannot be held while
    // its neighbours can. The count goes from 7 to 8, which shows that it was kept.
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
    // Opening a FIFO to read normally blocks until a writer appears, so the path has to be refused
    // by its type and not by trying to read it.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "folder");
    for (const char* name : {"fifo", "folder"}) {
        SCOPED_TRACE(name);
        auto type = std::filesystem::status(dir / name).type();
        ExpectLoggedError("not a regular file; it is left as it is");
        RunResult r = RunGame(dir, {"--prefs", dir / name, "--frames", "10"});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.dump.is_null());  // nothing ran
        // The same type as before the run shows that no regular file was saved over it.
        EXPECT_EQ(std::filesystem::status(dir / name).type(), type);
    }
}

// The start count stops at the largest count it can hold instead of running over.
TEST(Startup, TheStartCountSaturates) {
    TempDir dir;
    // This is the largest signed 32-bit value; adding one to it would overflow.
    dir.Write("prefs.json", "{\"appStartedNumber\": 2147483647, \"alreadyRated\": 1}");
    RunResult r = RunGame(dir, {"--prefs", dir / "prefs.json", "--frames", "90"});
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump["prefs"]["appStartedNumber"], 2147483647);
}

// Outside inputs that are not what they should be are refused before anything runs, with the
// path and the reason on standard error, as a bad option is.
TEST(Startup, AnInputThatIsNoBoundedRegularFileIsRefused) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);  // no writer: reading it would wait for ever
    std::filesystem::create_directory(dir / "folder");
    dir.Write("huge.txt", "at 1 quit\n");
    std::filesystem::resize_file(dir / "huge.txt", (16 << 20) + 1);
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {{"--input", "/dev/zero"}, "the input script \"/dev/zero\" is a device, not a regular file"},
        {{"--input", dir / "fifo"}, "is a FIFO, not a regular file"},
        {{"--input", dir / "folder"}, "is a directory, not a regular file"},
        {{"--input", dir / "huge.txt"}, "is larger than 16777216 bytes"},
        {{"--input", dir / "missing.txt"}, "cannot be read: No such file or directory"},
        {{"--prefs", ""}, "--prefs needs a file name, not an empty text"},
        {{"--dump", ""}, "--dump needs a file name, not an empty text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<std::string> args = c.args;
        if (c.args[0] != "--prefs") args.insert(args.end(), {"--prefs", dir / "prefs.json"});
        ::testing::internal::CaptureStderr();
        RunResult r = RunGame(dir, args);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.dump.is_null());  // nothing ran
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
}

// A log that cannot be written says so once on standard error; the game itself runs on.
TEST(Startup, ALogThatCannotBeWrittenIsReportedOnce) {
    TempDir dir;
    ::testing::internal::CaptureStderr();
    int status = RunApp({"--headless", "--frames", "60", "--prefs", dir / "prefs.json", "--log", "/dev/full"},
                        MarketDaySetup());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    const std::string told = "cannot write the log to \"/dev/full\": No space left on device";
    ASSERT_NE(err.find(told), std::string::npos) << err;
    EXPECT_EQ(err.find(told, err.find(told) + 1), std::string::npos) << err;
}

// A save that the file size limit stops is an error line with the system's reason, not the end of
// the game.
TEST(StartupDeathTest, AFileSizeLimitStopsTheSaveNotTheGame) {
    TempDir dir;
    dir.Write("prefs.json", "{\"Note\": \"" + std::string(4000, 'x') + "\"}");
    auto runUnderTheLimit = [&dir] {
        const rlimit limit{2048, 2048};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return RunApp({"--headless", "--frames", "30", "--prefs", dir / "prefs.json"}, MarketDaySetup());
    };
    EXPECT_EXIT(std::exit(runUnderTheLimit()), ::testing::ExitedWithCode(0),
                "Could not save preferences to .*File too large");
    EXPECT_EQ(dir.Read("prefs.json").size(), 4012u);  // the file keeps what it had
}

// However the run starts, and however often the intro is opened again, the objects kept across
// scenes exist once.
TEST(Startup, TheKeptObjectsAreMadeOncePerRun) {
    TempDir dir;
    dir.Write("again.txt", "at 5 call Canvas MenuManager.LoadScene \"Intro\"\n"
                           "at 10 call Canvas MenuManager.LoadScene \"Intro\"\n");  // the intro leads on by itself
    struct Case {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"a normal start", {"--frames", "90"}},
        {"the intro opened directly", {"--scene", "Intro", "--frames", "90"}},
        {"the intro opened again from the main scene", {"--frames", "900", "--input", dir / "again.txt"}},
        {"the main scene opened directly", {"--scene", "MainScene", "--frames", "30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--prefs", dir / "prefs.json"});
        RunResult r = RunGame(dir, args);
        ASSERT_EQ(r.status, 0) << r.log;
        int kept = 0;
        for (const auto& root : r.dump["objects"]) kept += root["path"] == "PersistentObjects";
        EXPECT_EQ(kept, 1);
        EXPECT_NE(DumpObject(r.dump, "PersistentObjects/SoundManager"), nullptr);
    }
}

// Without its main scene the game cannot go on: the splash says so, and the game ends with the
// status of a fault in its data instead of waiting on the splash for ever.
TEST(Startup, ADamagedMainSceneEndsTheStartOnTheSplash) {
    TempDir dir;
    std::filesystem::copy(DefaultAssetsDir(), dir / "assets", std::filesystem::copy_options::recursive);
    dir.Write("assets/scenes/MainScene.json", R"({"scene": "MainScene", "objects": [{"name": "Canvas", "comp)");
    ExpectLoggedError("Can't load scene: " + (dir / "assets/scenes/MainScene.json") + ":1:");
    RunResult r = RunGame(dir, {"--assets", dir / "assets", "--prefs", dir / "prefs.json", "--frames", "3000"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.dump["scene"], "Splash");
    EXPECT_LT(r.dump["frameCount"].get<int>(), 1000);
    const nlohmann::json* label = DumpObject(r.dump, "Canvas/LoadingText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->dump().find("Loading..."), std::string::npos) << *label;
    EXPECT_NE(label->dump().find("cannot start"), std::string::npos) << *label;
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
    // At 60 frames a second the quit at 1.2 s falls near frame 72, far below the 600 asked for.
    EXPECT_LT(r.dump["frameCount"].get<int>(), 100);  // the quit ended the run early
    EXPECT_NE(r.log.find("Can't load scene: Level name to set"), std::string::npos);
}

// What a round drew at its start, read from the dump: the shopping list, or where the trash lies.
struct DrawnRound {
    const char* scene;
    nlohmann::json (*drawn)(const nlohmann::json& dump);
};
const DrawnRound kDrawnRounds[] = {
    {"MiniGameShopping",
     [](const nlohmann::json& dump) {
         const nlohmann::json* list = DumpObject(dump, "Canvas/List");
         return list ? nlohmann::json{(*list)["groceries"], (*list)["quantity"]} : nlohmann::json();
     }},
    {"MiniGameCleanUp",
     [](const nlohmann::json& dump) {
         nlohmann::json trash = nlohmann::json::array();
         for (int place = 1; place <= 5; ++place)
             if (const auto* t = DumpObject(dump, "Canvas/Mess/Place" + std::to_string(place) + "/Trash"))
                 trash.push_back({(*t)["position"], (*t)["sprite"]});
         return trash;
     }},
};

class FreshRound : public ::testing::TestWithParam<DrawnRound> {};

TEST_P(FreshRound, ARunWithoutASeedDrawsANewRoundAndNamesItsSeedSoThatItCanBePlayedAgain) {
    TempDir dir;
    auto run = [&](std::vector<std::string> seed) {
        std::vector<std::string> args = {"--scene", GetParam().scene, "--frames", "30", "--prefs", dir / "prefs.json"};
        args.insert(args.end(), seed.begin(), seed.end());
        return RunGameAsGiven(dir, args);
    };
    const RunResult first = run({}), second = run({});
    ASSERT_EQ(first.status, 0) << first.log;
    ASSERT_EQ(second.status, 0) << second.log;
    const nlohmann::json drawn = GetParam().drawn(first.dump);
    ASSERT_FALSE(drawn.empty());
    EXPECT_NE(drawn, GetParam().drawn(second.dump));

    // The log and the dump name the seed; given back, it draws the same round.
    const std::string seed = std::to_string(first.dump["seed"].get<uint64_t>());
    EXPECT_NE(first.log.find("seed: " + seed), std::string::npos) << first.log;
    EXPECT_NE(first.dump["seed"], second.dump["seed"]);
    const RunResult again = run({"--seed", seed});
    EXPECT_EQ(GetParam().drawn(again.dump), drawn);
    EXPECT_EQ(again.dump["seed"], first.dump["seed"]);
}

INSTANTIATE_TEST_SUITE_P(Games, FreshRound, ::testing::ValuesIn(kDrawnRounds),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace md::test
