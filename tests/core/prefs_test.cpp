#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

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
    { std::ofstream(file) << "{\"appStartedNumber\": [1, 2]}"; }
    EXPECT_FALSE(Prefs::Open(file));
}

}  // namespace
}  // namespace md
