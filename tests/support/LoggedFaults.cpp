// SPDX-License-Identifier: MIT
#include "tests/support/LoggedFaults.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace md::test {
namespace {

// Turns stray log faults into failures of the test that caused them. At each test's start the
// listener clears one shared record and hooks the log; the hook then stores every fault it is
// handed, while the test adds its expectations to the same record. At the test's end the two lists
// are compared. Expectations must therefore be made while a test runs: earlier ones are wiped by
// the start, later ones are never judged.
struct Expected {
    Log::Level level;
    std::string part;
    bool required = true;
    bool seen = false;
};

struct Logged {
    Log::Level level;
    std::string line;
};

struct Watch {
    std::vector<Logged> faults;
    std::vector<Expected> expected;
};

Watch& Current() {
    static Watch w;
    return w;
}

const char* KindOf(Log::Level level) { return level == Log::Level::Error ? "an error" : "a warning"; }

// The text is copied because it is only read at the end of the test, when the viewed characters
// may be gone.
void Collect(Log::Level level, std::string_view message) { Current().faults.push_back({level, std::string(message)}); }

class LoggedFaultCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        Current() = {};
        Log::WatchFaults(Collect);
    }
    // Failures added here still belong to the test that has just run.
    void OnTestEnd(const ::testing::TestInfo&) override {
        // Unhooked first, so that nothing logged from here on can grow the list while it is
        // walked.
        Log::WatchFaults(nullptr);
        Watch& w = Current();
        for (const Logged& fault : w.faults) {
            bool wanted = false;
            // There is no early exit: one line may satisfy several expectations, and one
            // expectation may cover many lines.
            for (Expected& e : w.expected)
                if (e.level == fault.level && fault.line.find(e.part) != std::string::npos) wanted = e.seen = true;
            if (!wanted) ADD_FAILURE() << "the test logged " << KindOf(fault.level) << " it did not expect: " << fault.line;
        }
        for (const Expected& e : w.expected)
            if (e.required && !e.seen) ADD_FAILURE() << "the test expected " << KindOf(e.level) << " containing \"" << e.part << "\", but none was logged";
        w = {};
    }
};

}  // namespace

void ExpectLoggedError(std::string part) { Current().expected.push_back({Log::Level::Error, std::move(part)}); }
void ExpectLoggedWarning(std::string part) { Current().expected.push_back({Log::Level::Warning, std::move(part)}); }
void AllowLoggedWarnings(std::string part) { Current().expected.push_back({Log::Level::Warning, std::move(part), false}); }

void InstallLoggedFaultCheck() {
    // Before the result printer, so that a test's verdict is printed with these failures in it.
    auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
    ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
    // GoogleTest owns and deletes an appended listener.
    listeners.Append(new LoggedFaultCheck);
    if (printer) listeners.Append(printer);
}

}  // namespace md::test
