// SPDX-License-Identifier: MIT
// Text and values the game takes from outside: input scripts, the build list, web request settings.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/Registry.h"
#include "engine/platform/App.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/WebRequest.h"

namespace md {
namespace {
namespace fs = std::filesystem;

// Each bad line is tried in turn as the second line of a script whose other lines are good, then
// one script with large values shows where the refusals end.
TEST(InputScript, NonFiniteTimesAndCoordinatesAreRejectedWithTheLine) {
    // The coordinate 1e300 is finite as a double but far above the largest float, about 3.4e38, so
    // it has to be refused like an infinity.
    struct Case {
        const char* line;
        const char* expected;
    } cases[] = {
        {"at nan tap 10 10", "\"nan\" is not a time in seconds"},
        {"at inf tap 10 10", "\"inf\" is not a time in seconds"},
        {"at 1 tap nan 10", "tap needs two numbers: X Y"},
        {"at 1 move 10 -inf", "move needs two numbers: X Y"},
        {"at 1 down 1e300 10", "down needs two numbers: X Y"},
        {"at 1 drag 0 0 10 10 nan", "drag needs five numbers"},
        {"at 1 drag 0 0 inf 10 1", "drag needs five numbers"},
        {"at 1 call Canvas MenuManager.LoadScene nan", "is not a number, true, false or a \"string\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptError err;
        // The good lines on both sides show that the error counts lines from 1 and names the
        // second, and that one bad line refuses the whole script instead of being skipped.
        auto cmds = ParseInputScript(std::string("at 0 tap 1 1\n") + c.line + "\nat 2 quit\n", "s.txt", err);
        EXPECT_FALSE(cmds.has_value());
        EXPECT_EQ(err.message.rfind("s.txt:2: ", 0), 0u) << err.message;
        EXPECT_NE(err.message.find(c.expected), std::string::npos) << err.message;
    }
    // Large finite values still read.
    ScriptError err;
    auto ok = ParseInputScript("at 1e6 tap -1e6 1e6\n", "s.txt", err);
    ASSERT_TRUE(ok.has_value()) << err.message;
    EXPECT_EQ(ok->at(0).at, 1e6);
}

TEST(BuildList, ABadListSaysWhatIsWrongWithTheFile) {
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // directory.
    fs::path assets = fs::temp_directory_path() / ("md_build_list_" + std::to_string(::getpid()));
    fs::create_directories(assets);
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"scenes": []})", "the list of scenes is empty"},
        {R"({"scenes": ["Intro", 3]})", "at scenes[1]: expected a scene name"},
        {R"({"scenes": ["Intro", "../templates/Card"]})", "at scenes[1]: expected a scene name, but"},
        {R"({"scenes": ["Intro", ""]})", "at scenes[1]: expected a scene name, but"},
        {R"({"list": ["Intro"]})", "expected {\"scenes\": [NAME, ...]}"},
        {R"({"scenes": [1e400]})", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // ReadBuildList opens it. Opening it again also cuts off the text of the case before.
        std::ofstream(assets / "build.json") << c.text;
        try {
            ReadBuildList(assets);
            // Reached only when the list was read without an exception.
            ADD_FAILURE() << "read";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find("build.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    fs::remove_all(assets);
}

TEST(WebRequest, ATimeOutThatIsNoPositiveNumberOfSecondsEndsTheRequestAtOnce) {
    // NaN compares false with every number, so a plain test for timeout <= 0 would let it through;
    // 1e30 is positive and finite but still has to be refused.
    for (double timeout : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e30}) {
        SCOPED_TRACE(timeout);
        auto req = WebRequest::Get("http://127.0.0.1:9/", timeout);
        // Nothing waits between Get and this check, so the request must be done when Get returns,
        // whatever may listen on that port.
        ASSERT_TRUE(req->isDone());
        EXPECT_FALSE(req->succeeded());
        EXPECT_NE(req->error().find("time-out"), std::string::npos) << req->error();
    }
}

// A closing game ends a request that waits on a server that never answers.
TEST(WebRequest, AClosingGameEndsTheRequestsStillOut) {
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 here, so the system picks a free one. getsockname then writes it into
    // the same struct in network byte order, which is why the address below needs ntohs.
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(::listen(server, 1), 0);  // takes the connection and never answers
    socklen_t size = sizeof at;
    ::getsockname(server, reinterpret_cast<sockaddr*>(&at), &size);
    auto silent = WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(at.sin_port)) + "/", 600);
    // The request may run for 600 seconds, so if it is done as soon as this call returns, the call
    // ended it.
    WebRequest::StopAll(30);
    EXPECT_TRUE(silent->isDone()) << "ended long before its time-out of ten minutes";
    EXPECT_FALSE(silent->succeeded());
    ::close(server);
}

}  // namespace
}  // namespace md
