// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "tests/support/LoggedFaults.h"

namespace md {
namespace {
namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("md_prefs_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "prefs.json").string();
    }
    void TearDown() override {
        Prefs::ResetInMemory();
        fs::remove_all(dir);
    }
    // The contents of every set-aside copy of the file.
    std::multiset<std::string> AsideContents() const {
        std::multiset<std::string> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find("prefs.json.damaged-") == 0) {
                std::ifstream in(e.path());
                out.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        return out;
    }
    fs::path dir;
    std::string file;
};

TEST_F(PrefsTest, ValuesSurviveASaveAndReopen) {
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_FALSE(Prefs::HasKey("appStartedNumber"));
    EXPECT_EQ(Prefs::GetInt("appStartedNumber"), 0);
    EXPECT_EQ(Prefs::GetString("VremeQuit"), "");
    Prefs::SetInt("appStartedNumber", 3);
    Prefs::SetString("VremeQuit", "2026-12-23 10:00:00");
    Prefs::SetInt("Gone", 1);
    Prefs::DeleteKey("Gone");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_FALSE(fs::exists(file + ".tmp"));

    Prefs::ResetInMemory();
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_EQ(Prefs::GetInt("appStartedNumber"), 3);
    EXPECT_EQ(Prefs::GetString("VremeQuit"), "2026-12-23 10:00:00");
    EXPECT_FALSE(Prefs::HasKey("Gone"));
    // A key holds one kind of value: reading the other kind gives the fallback.
    EXPECT_EQ(Prefs::GetString("appStartedNumber", "none"), "none");
}

TEST_F(PrefsTest, ADamagedFileIsSetAsideAndNothingIsLost) {
    test::ExpectLoggedWarning("is damaged");
    const std::string damaged = "{\"appStartedNumber\": 4, \"Vreme";
    { std::ofstream(file) << damaged; }
    Log::StartCapture();
    EXPECT_FALSE(Prefs::Open(file));
    EXPECT_FALSE(Prefs::HasKey("appStartedNumber"));
    EXPECT_TRUE(Log::CapturedContaining("is damaged"));
    // The damaged bytes are kept beside, and the next save writes a good file.
    int asideCount = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("prefs.json.damaged-") == 0) {
            ++asideCount;
            std::ifstream in(e.path());
            std::string content((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(content, damaged);
        }
    EXPECT_EQ(asideCount, 1);
    Prefs::SetInt("appStartedNumber", 1);
    EXPECT_TRUE(Prefs::Save());
    Prefs::ResetInMemory();
    EXPECT_TRUE(Prefs::Open(file));
    EXPECT_EQ(Prefs::GetInt("appStartedNumber"), 1);
}

TEST_F(PrefsTest, AValueOfAnUnknownKindCountsAsDamage) {
    test::ExpectLoggedWarning("is a list or an object, so it was left out");
    test::ExpectLoggedWarning("the original is kept as");
    { std::ofstream(file) << "{\"appStartedNumber\": [1, 2]}"; }
    EXPECT_FALSE(Prefs::Open(file));
}

// One value that cannot be read costs only that value: every other key stays, the original file is
// kept beside once, and the file left in place holds what could be read.
TEST_F(PrefsTest, AnUnreadableValueIsDroppedAndTheRestIsKept) {
    test::ExpectLoggedWarning("so it was left out");
    test::ExpectLoggedWarning("the original is kept as");
    const char* badValues[] = {"1e400", "1.0", "true", "null", "5000000000", "-2147483649", "[1, 2]", "{\"a\": 1}", "nope"};
    for (const char* bad : badValues) {
        SCOPED_TRACE(bad);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string original =
            std::string("{\"ShoppingTut\": 1, \"Coins\": ") + bad + ", \"VremeQuit\": \"12/24/2026 10:00:00\", \"LevelReward\": -2147483648}";
        { std::ofstream(file) << original; }
        Log::StartCapture();
        EXPECT_FALSE(Prefs::Open(file));
        EXPECT_TRUE(Log::CapturedContaining("\"Coins\""));
        EXPECT_FALSE(Prefs::HasKey("Coins"));
        EXPECT_EQ(Prefs::GetInt("ShoppingTut"), 1);
        EXPECT_EQ(Prefs::GetInt("LevelReward"), -2147483648);
        EXPECT_EQ(Prefs::GetString("VremeQuit"), "12/24/2026 10:00:00");
        EXPECT_EQ(AsideContents(), std::multiset<std::string>{original});

        // The next start reads a clean file and sets nothing more aside.
        Prefs::ResetInMemory();
        EXPECT_TRUE(Prefs::Open(file));
        EXPECT_EQ(Prefs::GetInt("ShoppingTut"), 1);
        EXPECT_FALSE(Prefs::HasKey("Coins"));
        EXPECT_EQ(AsideContents().size(), 1u);
    }
}

TEST_F(PrefsTest, FilesSetAsideInTheSameSecondKeepDistinctNames) {
    test::ExpectLoggedWarning("is damaged");
    for (const char* damaged : {"{\"first\": 1", "{\"second\": 2"}) {
        { std::ofstream(file) << damaged; }
        EXPECT_FALSE(Prefs::Open(file));
    }
    EXPECT_EQ(AsideContents(), (std::multiset<std::string>{"{\"first\": 1", "{\"second\": 2"}));
}

TEST_F(PrefsTest, AnOversizedFileCountsAsDamage) {
    test::ExpectLoggedWarning("is damaged (it is larger than");
    {
        std::ofstream out(file);
        out << "{\"ShoppingTut\": 1, \"padding\": \"" << std::string(2 << 20, 'x') << "\"}";
    }
    Log::StartCapture();
    EXPECT_FALSE(Prefs::Open(file));
    EXPECT_FALSE(Prefs::HasKey("ShoppingTut"));
    EXPECT_TRUE(Log::CapturedContaining("larger than"));
    EXPECT_EQ(AsideContents().size(), 1u);
}

// Only a regular file is ever read, renamed or replaced.
TEST_F(PrefsTest, APathThatIsNotARegularFileIsRefusedAndLeftAsItIs) {
    struct Case {
        const char* what;
        std::function<int(const std::string&)> make;
    };
    const Case cases[] = {
        {"a directory", [](const std::string& p) { return ::mkdir(p.c_str(), 0755); }},
        {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644); }},
        {"a device", [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.make(file) != 0) {
            ASSERT_STREQ(c.what, "a device") << "could not make " << c.what;
            continue;  // making a device node needs privileges this run does not have
        }
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        EXPECT_THROW(Prefs::Open(file), PrefsPathError);
        // Saving to a path that turned into something else leaves it alone too.
        Prefs::ResetInMemory();
        fs::rename(file, dir / "elsewhere");
        ASSERT_TRUE(Prefs::Open(file));
        fs::rename(dir / "elsewhere", file);
        Prefs::SetInt("ShoppingTut", 1);
        test::ExpectLoggedError("Could not save preferences");
        EXPECT_FALSE(Prefs::Save());

        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
        Prefs::ResetInMemory();
    }
}

}  // namespace
}  // namespace md
