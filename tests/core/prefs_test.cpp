// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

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
    // How many files the folder holds, the lock file left out.
    long FilesBesideTheLock() const {
        long n = 0;
        for (auto& e : fs::directory_iterator(dir)) n += e.path().filename() != "prefs.json.lock";
        return n;
    }
    static std::string Contents(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
    EXPECT_EQ(FilesBesideTheLock(), 1);  // no temporary file is left behind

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
    // Cut off in the middle of a key, as an interrupted write would leave it; even the complete
    // first pair is not recovered from such a file.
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
    // Among these are a number too large for a double, 5000000000 and -2147483649, which do not
    // fit a 32-bit int, and "nope", which is not JSON at all. Even 1.0 is refused, since a whole
    // value written as a fraction does not count as an int.
    const char* badValues[] = {"1e400", "1.0", "true", "null", "5000000000", "-2147483649", "[1, 2]", "{\"a\": 1}", "nope"};
    for (const char* bad : badValues) {
        SCOPED_TRACE(bad);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The bad value sits between good ones, so reading must carry on past it. LevelReward
        // holds the smallest 32-bit int, one above the refused -2147483649, and has to survive.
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
        // The copy holds the file as it was, bad value included, while the file in place has been
        // rewritten without it.
        EXPECT_EQ(AsideContents(), std::multiset<std::string>{original});

        // The next start reads a clean file and sets nothing more aside.
        Prefs::ResetInMemory();
        EXPECT_TRUE(Prefs::Open(file));
        EXPECT_EQ(Prefs::GetInt("ShoppingTut"), 1);
        EXPECT_FALSE(Prefs::HasKey("Coins"));
        // Still the one copy from the first opening: the mended file needed no second.
        EXPECT_EQ(AsideContents().size(), 1u);
    }
}

TEST_F(PrefsTest, FilesSetAsideInTheSameSecondKeepDistinctNames) {
    test::ExpectLoggedWarning("is damaged");
    for (const char* damaged : {"{\"first\": 1", "{\"second\": 2"}) {
        { std::ofstream(file) << damaged; }
        // Opened twice in quick succession, so a name built from the time in seconds alone could
        // repeat and the second copy would replace the first.
        EXPECT_FALSE(Prefs::Open(file));
    }
    EXPECT_EQ(AsideContents(), (std::multiset<std::string>{"{\"first\": 1", "{\"second\": 2"}));
}

TEST_F(PrefsTest, AnOversizedFileCountsAsDamage) {
    test::ExpectLoggedWarning("is damaged (it is larger than");
    {
        std::ofstream out(file);
        // Well-formed JSON with 2097152 bytes of padding, so size is the only ground for refusing
        // it. The inner block closes the stream, which puts all of it on disk before Open looks.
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
        EXPECT_EQ(FilesBesideTheLock(), 1);
        Prefs::ResetInMemory();
    }
}

// A link put where a temporary file might go is never written through: the save makes a new file
// of its own.
// A save cut short (the game killed, the power gone) leaves its temporary file; the next start
// clears it away, and nothing else.
TEST_F(PrefsTest, TemporaryFilesOfASaveCutShortAreClearedAtTheNextStart) {
    { std::ofstream(file) << R"({"ShoppingTut": 1})"; }
    for (const char* name : {"prefs.json.tmp-4242-1", "prefs.json.tmp-4242-2", "other.json.tmp-4242-1", "prefs.json.tmpl"})
        std::ofstream(dir / name) << R"({"half)";
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_EQ(Prefs::GetInt("ShoppingTut"), 1);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp-4242-1"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp-4242-2"));
    EXPECT_TRUE(fs::exists(dir / "other.json.tmp-4242-1"));
    EXPECT_TRUE(fs::exists(dir / "prefs.json.tmpl"));
}

TEST_F(PrefsTest, ALinkBesideTheFileIsNeverFollowed) {
    const fs::path other = dir / "other.txt";
    { std::ofstream(other) << "not the game's"; }
    for (const char* name : {"prefs.json.tmp", "prefs.json.tmp-1", "prefs.json.lock"})
        fs::create_symlink(other, dir / name);
    ASSERT_TRUE(Prefs::Open(file));
    Prefs::SetInt("ShoppingTut", 1);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Contents(other), "not the game's");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    Prefs::ResetInMemory();
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_EQ(Prefs::GetInt("ShoppingTut"), 1);
}

// A second copy of the game on the same file is told so and leaves the file to the first.
TEST_F(PrefsTest, ASecondCopyOnTheSameFileIsToldAndDoesNotSave) {
    { std::ofstream(file) << R"({"ShoppingTut": 1})"; }
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {  // the first copy holds the file until told to end
        Prefs::Open(file);
        char c = 1;
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);

    test::ExpectLoggedWarning("Another copy of the game is using the preferences file");
    Log::StartCapture();
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_TRUE(Log::CapturedContaining("this copy reads it but will not save"));
    EXPECT_EQ(Prefs::GetInt("ShoppingTut"), 1);
    Prefs::SetInt("ShoppingTut", 2);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(Contents(file), R"({"ShoppingTut": 1})");

    (void)!::write(done[1], &c, 1);
    int status = 0;
    ::waitpid(first, &status, 0);
    // Once the first copy has ended, the next start saves again.
    Log::TakeCaptured();
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_FALSE(Log::CapturedContaining("Another copy"));
    Prefs::SetInt("ShoppingTut", 3);
    EXPECT_TRUE(Prefs::Save());
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

// Two copies saving over and over never leave the file empty or half written for a reader.
TEST_F(PrefsTest, TwoCopiesSavingNeverLeaveTheFileBroken) {
    auto saver = [this](int key) {
        pid_t pid = ::fork();
        if (pid == 0) {
            Log::OpenSink("none");
            Prefs::Open(file);
            for (int i = 0; i < 400; ++i) {
                Prefs::SetInt("Copy" + std::to_string(key), i);
                Prefs::Save();
            }
            ::_exit(0);
        }
        return pid;
    };
    { std::ofstream(file) << R"({"ShoppingTut": 1})"; }
    pid_t copies[] = {saver(1), saver(2)};
    int broken = 0, reads = 0;
    for (bool running = true; running;) {
        running = false;
        for (pid_t& p : copies)
            if (p > 0 && ::waitpid(p, nullptr, WNOHANG) == 0) running = true;
        std::string text = Contents(file);
        ++reads;
        if (!nlohmann::json::accept(text) || text.find("ShoppingTut") == std::string::npos) ++broken;
    }
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
}

// What the game writes it reads back, up to the largest file it reads.
TEST_F(PrefsTest, AFileAtTheSizeLimitReadsBackAfterASave) {
    constexpr size_t kLimit = 1 << 20;
    struct Case {
        const char* what;
        std::function<void()> fill;  // values whose compact file is just within the limit
    } cases[] = {
        {"one long text", [] { Prefs::SetString("Note", std::string(kLimit - 12, 'x')); }},
        {"many short keys", [] {
             for (int i = 0; i < 65000; ++i) Prefs::SetInt("k" + std::to_string(100000 + i), i);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        ASSERT_TRUE(Prefs::Open(file));
        c.fill();
        ASSERT_TRUE(Prefs::Save());
        EXPECT_LE(fs::file_size(file), kLimit);
        nlohmann::json saved;
        Prefs::Dump(saved);
        Prefs::ResetInMemory();
        ASSERT_TRUE(Prefs::Open(file));
        nlohmann::json reread;
        Prefs::Dump(reread);
        EXPECT_EQ(reread, saved);
        // Saved again unchanged, it reads back again.
        ASSERT_TRUE(Prefs::Save());
        Prefs::ResetInMemory();
        EXPECT_TRUE(Prefs::Open(file));
    }
    // A store too large to read back is not written; the file keeps what it had.
    const std::uintmax_t before = fs::file_size(file);
    Prefs::SetString("Note", std::string(kLimit, 'x'));
    test::ExpectLoggedError("the next start reads");
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(fs::file_size(file), before);
}

}  // namespace
}  // namespace md
