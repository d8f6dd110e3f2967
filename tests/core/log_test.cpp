// SPDX-License-Identifier: MIT
// The log's fault watcher, on which the tests' check for unexpected faults stands: it hears every
// warning and error, also with the log switched off, and no ordinary line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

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

}  // namespace
}  // namespace md::test
