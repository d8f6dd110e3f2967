#include "tests/support/LoggedFaults.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace md::test {
namespace {

struct Expected {
    std::string part;
    bool seen = false;
};

struct Watch {
    std::vector<std::string> errors;
    std::vector<Expected> expected;
};

Watch& Current() {
    static Watch w;
    return w;
}

void Collect(std::string_view message) { Current().errors.emplace_back(message); }

class LoggedFaultCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        Current() = {};
        Log::WatchErrors(Collect);
    }
    // Failures added here still belong to the test that has just run.
    void OnTestEnd(const ::testing::TestInfo&) override {
        Log::WatchErrors(nullptr);
        Watch& w = Current();
        for (const std::string& line : w.errors) {
            bool wanted = false;
            for (Expected& e : w.expected)
                if (line.find(e.part) != std::string::npos) wanted = e.seen = true;
            if (!wanted) ADD_FAILURE() << "the test logged an error it did not expect: " << line;
        }
        for (const Expected& e : w.expected)
            if (!e.seen) ADD_FAILURE() << "the test expected an error containing \"" << e.part << "\", but none was logged";
        w = {};
    }
};

}  // namespace

void ExpectLoggedError(std::string part) { Current().expected.push_back({std::move(part)}); }

void InstallLoggedFaultCheck() {
    // Before the result printer, so that a test's verdict is printed with these failures in it.
    auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
    ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new LoggedFaultCheck);
    if (printer) listeners.Append(printer);
}

}  // namespace md::test
