// SPDX-License-Identifier: MIT
// The log's fault watcher, on which the tests' check for unexpected faults stands: it hears every
// warning and error, also with the log switched off, and no ordinary line.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

std::vector<std::string> heard;

void Hear(Log::Level level, std::string_view message) {
    heard.push_back(std::string(level == Log::Level::Error ? "error " : "warning ") + std::string(message));
}

TEST(LogWatch, HearsWarningsAndErrorsEvenWithTheLogOff) {
    heard.clear();
    Log::WatchFaults(Hear);
    Log::Info("an ordinary line");
    Log::Warning("a damaged file was mended");
    Log::DisableForRun();
    Log::Error("a call failed");
    Log::Warning("a picture is missing");
    Log::WatchFaults(nullptr);
    Log::ResetForTests();
    Log::Warning("heard by nobody");
    EXPECT_EQ(heard, (std::vector<std::string>{"warning a damaged file was mended", "error a call failed", "warning a picture is missing"}));
}

// A log file's lines carry the seconds since the start; standard error keeps the plain lines that
// scripts read ("say: ...").
TEST(LogLines, AFileStampsEachLineAndStandardErrorStaysPlain) {
    ExpectLoggedWarning("a damaged file was mended");
    const std::string file = (std::filesystem::temp_directory_path() / ("md_log_" + std::to_string(::getpid()))).string();
    ASSERT_TRUE(Log::OpenSink(file));
    Log::Info("say: Hello");
    Log::Warning("a damaged file was mended");
    Log::CloseSink();
    std::ifstream in(file);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    std::filesystem::remove(file);
    EXPECT_TRUE(std::regex_match(first, std::regex(R"(\[ +[0-9]+\.[0-9]{3}\] say: Hello)"))) << first;
    EXPECT_TRUE(std::regex_match(second, std::regex(R"(\[ +[0-9]+\.[0-9]{3}\] warning: a damaged file was mended)"))) << second;

    ::testing::internal::CaptureStderr();
    Log::Info("say: Hello");
    Log::Warning("a damaged file was mended");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "say: Hello\nwarning: a damaged file was mended\n");
}

}  // namespace
}  // namespace md::test
