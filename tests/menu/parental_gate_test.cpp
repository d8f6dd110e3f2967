// SPDX-License-Identifier: MIT
// Web addresses: only http and https, only after a grown-up passes the parental gate, and the
// browser started without a shell.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "tests/app/AppRun.h"
#include "tests/support/LoggedFaults.h"
#include "tests/menu/MenuTest.h"

// Follows a web address from the check of its scheme, through the question put to a grown-up, to
// the program that opens it. The fixture's tests call openad, or OpenAddress once the canvas is
// gone, read the expected answer from the gate itself, type or submit it, and then look at the
// list of opened addresses. The count of wrong answers, the browser and the environment outlive a
// single gate, so steps that change them are undone or cleared before the next one depends on
// them. Two tests go outside the process: one starts the game binary, the other a script named
// xdg-open.
extern char** environ;

namespace md::test {
namespace {

// Each test begins in an open mini-game scene, because the gate hangs on that scene's canvas: the
// paths below start at Canvas/ParentalGate.
class ParentalGateTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        DefineMiniGame("MiniGameTest", false);
        Open("MiniGameTest");
    }
    // Throws when there is no gate, so a test that counts on one ends with a message instead of
    // following a null pointer. Tests that expect no gate ask ParentalGate::Current() themselves.
    static ParentalGate& Gate() {
        ParentalGate* g = ParentalGate::Current();
        if (!g) throw SceneError("no parental gate is showing");
        return *g;
    }
    // Each character names its key, so "47" taps Key4 and then Key7. There is no confirming tap:
    // the gate judges the entry as soon as the second digit is in.
    static void TapDigits(const std::string& digits) {
        for (char d : digits) Tap(std::string("Canvas/ParentalGate/Panel/Keys/Key") + d);
    }
    static std::string Shown(std::string_view path) { return Object(path).Require<Text>().text; }
    // The answer with its last digit changed.
    static std::string Wrong(std::string answer) {
        // "47" becomes "48" and "29" becomes "28". Counting up from 9 would leave the digits, and
        // no key has that name. The length stays the same, so the result is a complete but wrong
        // entry; the answer must not be empty.
        answer.back() = answer.back() == '9' ? '8' : static_cast<char>(answer.back() + 1);
        return answer;
    }
};

TEST(WebAddressTest, OnlyAbsoluteHttpAndHttpsAddressesPass) {
    // The scheme may be in capitals and a user part may precede the host. A missing or different
    // scheme, an empty host, a space, a line break and a leading dash are refused; the address
    // later becomes a program's argument, where a leading dash could be read as an option.
    const std::pair<const char*, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=com.marketday.game", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/path#top", true},
        {"https://user@example.com/", true},
        {"", false},
        {"example.com", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"market://details?id=com.marketday.game", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.com", false},
        {"https://example.com/\nrm -rf", false},
        {"-https://example.com", false},
    };
    for (auto& [url, ok] : cases) EXPECT_EQ(IsWebAddress(url), ok) << url;
}

TEST(NumberWordsTest, NamesTwoDigitNumbers) {
    // A ten with a unit takes a hyphen, while 40 must stop at "forty" with nothing after it. 13
    // checks the irregular names below twenty.
    const std::pair<int, const char*> cases[] = {{21, "twenty-one"}, {40, "forty"}, {47, "forty-seven"}, {99, "ninety-nine"},
                                                 {13, "thirteen"}};
    for (auto& [n, words] : cases) EXPECT_EQ(ParentalGate::NumberInWords(n), words);
}

TEST_F(ParentalGateTest, OtherKindsOfAddressAreRefusedWithoutAGate) {
    ExpectLoggedWarning("only http and https addresses are opened");
    // The scheme is checked before a gate is made, so nobody is asked to approve an address that
    // would be refused anyway.
    Menus().openad("market://details?id=com.marketday.game");
    EXPECT_EQ(ParentalGate::Current(), nullptr);
    EXPECT_TRUE(opened->empty());
    EXPECT_TRUE(Log::CapturedContaining("refused \"market://details?id=com.marketday.game\""));
}

TEST_F(ParentalGateTest, TheGateAsksForTheDigitsOfANumberInWords) {
    Menus().openad("https://www.example.com/");
    const std::string answer = Gate().answer();
    // Stops here if the length is wrong, since the lines below read the answer as a two-digit
    // number. For "47" the question must end in "forty-seven".
    ASSERT_EQ(answer.size(), 2u);
    EXPECT_EQ(Shown("Canvas/ParentalGate/Panel/Question"), "Type the number\n" + ParentalGate::NumberInWords(std::stoi(answer)));
    EXPECT_EQ(Shown("Canvas/ParentalGate/Panel/Entry/Digits"), "? ?");
    // The gate has to be the canvas's last child, with no sibling placed after it.
    EXPECT_EQ(Object("Canvas").transform().children().back()->name(), "ParentalGate");
}

TEST_F(ParentalGateTest, TappingTheRightDigitsOpensTheAddress) {
    Menus().openad("https://www.example.com/");
    const std::string answer = Gate().answer();
    // Half an answer only fills the first place: for "47" the entry reads "4 ?" and no address is
    // opened yet.
    TapDigits(answer.substr(0, 1));
    EXPECT_EQ(Shown("Canvas/ParentalGate/Panel/Entry/Digits"), answer.substr(0, 1) + " ?");
    EXPECT_TRUE(opened->empty());
    TapDigits(answer.substr(1));
    EXPECT_EQ(*opened, std::vector<std::string>{"https://www.example.com/"});
    // The gate's object is looked up after a frame has run, which gives its removal time to
    // happen.
    Frames(1);
    EXPECT_EQ(Find::Object("ParentalGate"), nullptr);
}

TEST_F(ParentalGateTest, WrongDigitsAskAFreshNumberAndTheCloseButtonEndsTheGate) {
    Menus().openad("https://www.example.com/");
    // Kept as a copy, because a wrong answer makes the gate draw another number.
    const std::string first = Gate().answer();
    TapDigits(Wrong(first));
    ASSERT_NE(ParentalGate::Current(), nullptr) << "a wrong answer asks again";
    EXPECT_NE(Gate().answer(), first) << "a number is never asked twice in a row";
    EXPECT_EQ(Shown("Canvas/ParentalGate/Panel/Question"), "Type the number\n" + ParentalGate::NumberInWords(std::stoi(Gate().answer())));
    EXPECT_EQ(Shown("Canvas/ParentalGate/Panel/Entry/Digits"), "? ?");
    EXPECT_TRUE(opened->empty());

    Tap("Canvas/ParentalGate/Panel/ButtonClose");
    Frames(1);
    EXPECT_EQ(ParentalGate::Current(), nullptr);
    EXPECT_EQ(Find::Object("ParentalGate"), nullptr);
    EXPECT_TRUE(opened->empty());

    // Each opening draws afresh, so a number may come back by chance now and then, but never every time.
    std::set<std::string> asked{first};
    // The set already holds the first number, so one different number among the four new ones is
    // enough. Comparing each opening with the one before would fail now and then by chance. The
    // frame after each close lets the old gate go before the next is asked for.
    for (int i = 0; i < 4; ++i) {
        Menus().openad("https://www.example.com/");
        asked.insert(Gate().answer());
        Tap("Canvas/ParentalGate/Panel/ButtonClose");
        Frames(1);
    }
    EXPECT_GT(asked.size(), 1u) << "opened again, it asks a fresh number";
}

// Guessing is no way through: after three wrong answers in a row, closing and opening again
// included, the gate rests for a while. It says so to the grown-up with the seconds left, instead
// of its keys, and then asks again for the same address. A passed gate starts the count again.
TEST_F(ParentalGateTest, ThreeWrongAnswersInARowRestTheGateForAWhileAndItSaysSo) {
    Menus().openad("https://www.example.com/");
    // One wrong answer and then the right one. If the pass did not clear the count, this wrong
    // answer and the next two would already make three, and the rest would begin too early.
    Gate().Submit(Wrong(Gate().answer()));
    Gate().Submit(Gate().answer());
    ASSERT_EQ(opened->size(), 1u);

    Menus().openad("https://www.example.com/");
    // Wrong answers one and two, then a close; the third follows in the reopened gate. The count
    // therefore has to outlast the gate that took the answers.
    Gate().Submit(Wrong(Gate().answer()));
    Gate().Submit(Wrong(Gate().answer()));
    Gate().Dismiss();
    Menus().openad("https://www.example.com/");
    // The third wrong answer goes in through the keys and the first two through Submit, so both
    // ways have to count.
    TapDigits(Wrong(Gate().answer()));
    // Checks everything a resting gate shows for a given wait. A failed ASSERT leaves only this
    // lambda, not the test around it.
    const auto expectResting = [](const std::string& wait) {
        ASSERT_NE(ParentalGate::Current(), nullptr) << "the gate stays to say why nothing happens";
        EXPECT_TRUE(Gate().resting());
        EXPECT_EQ(Shown("Canvas/ParentalGate/Panel/Question"), "Too many wrong answers.\nPlease wait " + wait + ".");
        EXPECT_TRUE(Active("Canvas/ParentalGate/Panel/Rest"));
        for (const char* answering : {"Keys", "Entry", "ButtonErase"})
            EXPECT_FALSE(Active(std::string("Canvas/ParentalGate/Panel/") + answering)) << answering;
        EXPECT_TRUE(Active("Canvas/ParentalGate/Panel/ButtonClose"));
    };
    expectResting("30 seconds");
    // Even the right answer is ignored during the rest, so the list still holds just the one
    // address from the first pass.
    Gate().Submit(Gate().answer());
    EXPECT_EQ(opened->size(), 1u) << "no answer counts while it rests";

    // 30 less 10.5 leaves 19.5 seconds, shown as 20: the wait is rounded up. Stopping at a half
    // second keeps the check away from the moment the number changes.
    Seconds(10.5f);
    expectResting("20 seconds");
    Tap("Canvas/ParentalGate/Panel/ButtonClose");
    Frames(1);
    // Reopening must neither restart nor shorten the rest. The few frames spent here take less
    // than the half second in hand, so the text still says 20.
    Menus().openad("https://www.example.com/");
    EXPECT_TRUE(Log::CapturedContaining("Parental gate: resting after three wrong answers"));
    expectResting("20 seconds");

    Menus().PauseGame();  // the rest runs on real time, paused or not
    // 10.5 seconds and then 18.5 make 29 of the 30, and the frames in between use a little more.
    // What is left rounds up to 1, which also checks the singular "second".
    Seconds(ParentalGate::kRestSeconds - 11.5f);
    expectResting("1 second");
    Seconds(1);
    // Nothing was tapped or reopened since the rest began to run out: the same gate goes back to a
    // question by itself.
    ASSERT_NE(ParentalGate::Current(), nullptr);
    EXPECT_FALSE(Gate().resting());
    EXPECT_FALSE(Active("Canvas/ParentalGate/Panel/Rest"));
    EXPECT_TRUE(Active("Canvas/ParentalGate/Panel/Keys"));
    EXPECT_EQ(Shown("Canvas/ParentalGate/Panel/Question"), "Type the number\n" + ParentalGate::NumberInWords(std::stoi(Gate().answer())));
    EXPECT_EQ(Shown("Canvas/ParentalGate/Panel/Entry/Digits"), "? ?");
    TapDigits(Gate().answer());
    EXPECT_EQ(opened->size(), 2u);
}

TEST_F(ParentalGateTest, UnderASeedTheNumbersAskedRepeat) {
    // Collects four numbers: the first, one after each of two wrong answers, and one after closing
    // and reopening. Seeding inside the lambda makes both calls begin from the same state.
    auto numbersAsked = [] {
        Random::Seed(7);
        std::vector<std::string> asked;
        Menus().openad("https://www.example.com/");
        for (int i = 0; i < 2; ++i) {
            asked.push_back(Gate().answer());
            Gate().Submit(Wrong(Gate().answer()));
        }
        asked.push_back(Gate().answer());
        Gate().Dismiss();
        Menus().openad("https://www.example.com/");
        asked.push_back(Gate().answer());
        // Passing clears the two wrong answers given above. Left standing, the first wrong answer
        // of the second call would be the third in a row, and the gate would rest.
        Gate().Submit(Gate().answer());
        return asked;
    };
    EXPECT_EQ(numbersAsked(), numbersAsked());
}

// The browser could not be started (no xdg-open on this computer): the grown-up who passed the
// gate is told so instead of waiting for a page that never comes.
TEST_F(ParentalGateTest, WithoutABrowserAMessageSaysSo) {
    // The real browser replaces the recording one, so that starting xdg-open is truly attempted
    // and fails on a path that does not hold it.
    SetBrowser(std::make_unique<SystemBrowser>());
    ExpectLoggedError("could not start xdg-open");
    const char* oldPath = std::getenv("PATH");
    // The value is copied because setenv may invalidate the pointer that getenv returned. Without
    // a PATH that pointer is null, which a std::string cannot be built from.
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", "/nonexistent", 1);
    Menus().openad("https://www.example.com/");
    Gate().Submit(Gate().answer());
    ::setenv("PATH", saved.c_str(), 1);
    // The path and the recording browser are put back before the checks, because a failed ASSERT
    // leaves the test at once and later tests would inherit the changes.
    SetBrowser(std::make_unique<RecordingBrowser>());
    ASSERT_TRUE(Active("Canvas/PopUps/PopUpMessage"));
    EXPECT_TRUE(IsOpen("Canvas/PopUps/PopUpMessage"));
    EXPECT_EQ(Shown("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader"), "No web browser");
    EXPECT_EQ(Shown("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage"),
              "The page could not be opened: no web browser can be started on this computer.");
}

// Each start of the game is a fresh process; without a seed none asks a number it asked before
// more often than chance would.
TEST(ParentalGateRuns, EveryRunWithoutASeedAsksItsOwnFirstNumber) {
    TempDir dir;
    // The input script takes the place of a tap on a link: it calls openad during the run, so the
    // dump should contain the gate's question.
    dir.Write("input.txt", "at 0.2 call Canvas MenuManager.openad \"https://www.example.com/\"\n");
    auto firstQuestion = [&](std::vector<std::string> extra) {
        // Every run uses the same prefs file, so the runs follow one another like starts on one
        // computer.
        std::vector<std::string> args{MD_GAME_BINARY, "--headless", "--scene", "MiniGameShopping", "--frames", "30",
                                      "--prefs", dir / "prefs.json", "--input", dir / "input.txt", "--dump", dir / "dump.json",
                                      "--log", dir / "log.txt"};
        args.insert(args.end(), extra.begin(), extra.end());
        // argv points into the strings of args, so it is built only after the last insertion,
        // which could have moved them. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        // posix_spawn returns the error number itself and takes argv[0] as a path without
        // searching PATH. The child gets this process's environment. The checks here are EXPECTs,
        // since an ASSERT cannot be used in a lambda that returns a value.
        EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        int status = 0;
        // The dump is read only after the child has ended, so it is complete. An end by a signal
        // fails the check just as a nonzero exit code does, and the log is printed with it.
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dir.Read("log.txt");
        const nlohmann::json dump = nlohmann::json::parse(dir.Read("dump.json"));
        const nlohmann::json* question = DumpObject(dump, "Canvas/ParentalGate/Panel/Question");
        return question ? (*question)["text"].get<std::string>() : std::string("(no gate)");
    };
    std::set<std::string> unseeded;
    // 21 to 99 are 79 numbers, and three further runs would have to match the first: one chance in
    // 79 * 79 * 79 = 493039.
    for (int run = 0; run < 4; ++run) unseeded.insert(firstQuestion({}));
    // Checked separately, because a run without a gate would add its placeholder to the set and
    // make it look like a second number.
    EXPECT_FALSE(unseeded.count("(no gate)"));
    // Four runs asking one number between 21 and 99 alike would happen once in half a million.
    EXPECT_GT(unseeded.size(), 1u);
    EXPECT_EQ(firstQuestion({"--seed", "3"}), firstQuestion({"--seed", "3"}));
}

TEST_F(ParentalGateTest, EraseTakesBackTheLastDigit) {
    Menus().openad("https://www.example.com/");
    const std::string answer = Gate().answer();
    // The first digit is the wrong one, so a failing erase would show. For "47" the taps are 5,
    // erase, 4, 7; if the 5 stayed, the gate would judge "54" and open nothing.
    const char wrong = answer[0] == '9' ? '8' : static_cast<char>(answer[0] + 1);
    TapDigits(std::string(1, wrong));
    Tap("Canvas/ParentalGate/Panel/ButtonErase");
    EXPECT_EQ(Shown("Canvas/ParentalGate/Panel/Entry/Digits"), "? ?");
    TapDigits(answer);
    EXPECT_EQ(opened->size(), 1u);
}

TEST_F(ParentalGateTest, TheGateWorksWhileTheGameIsPaused) {
    Menus().PauseGame();
    Menus().openad("https://www.example.com/");
    TapDigits(Gate().answer());
    EXPECT_EQ(opened->size(), 1u);
    // Passing the gate leaves the pause as it was.
    EXPECT_TRUE(MenuManager::gamePaused);
}

TEST_F(ParentalGateTest, AskingAgainWhileShowingKeepsOneGateForTheNewestAddress) {
    Menus().openad("https://first.example.com/");
    // Kept only to compare addresses: the second request must reuse this gate and replace its web
    // address, not queue behind the first.
    ParentalGate* first = &Gate();
    Menus().openad("https://second.example.com/");
    EXPECT_EQ(&Gate(), first);
    Gate().Submit(Gate().answer());
    EXPECT_EQ(*opened, std::vector<std::string>{"https://second.example.com/"});
}

TEST_F(ParentalGateTest, WithoutACanvasNothingOpens) {
    ExpectLoggedWarning("Parental gate: there is no canvas");
    // The canvas's animations lose the objects they move.
    AllowLoggedWarnings("that track does nothing");
    Destroy(Object("Canvas"));
    Frames(1);
    // OpenAddress is called directly, because the MenuManager sits on the canvas that has just
    // been destroyed.
    OpenAddress("https://www.example.com/");
    EXPECT_EQ(ParentalGate::Current(), nullptr);
    EXPECT_TRUE(opened->empty());
    EXPECT_TRUE(Log::CapturedContaining("Parental gate: there is no canvas"));
}

TEST(OpenAddressTest, WithoutAParentalGateNothingOpens) {
    ExpectLoggedWarning("there is no parental gate to ask");
    // This test has no fixture, so it sets up the log capture, the browser and the missing check
    // itself, and puts them back at the end.
    Log::ResetForTests();
    Log::StartCapture();
    auto browser = std::make_unique<RecordingBrowser>();
    // The reference stays good after the move, since only the pointer changes hands and not the
    // browser. It ends when another browser is set, so the list is checked before that.
    const std::vector<std::string>& opened = browser->opened;
    SetBrowser(std::move(browser));
    SetParentalCheck(nullptr);
    OpenAddress("https://www.example.com/");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Log::CapturedContaining("there is no parental gate"));
    SetParentalCheck(ParentalGate::Ask);  // as the game has it
    SetBrowser(std::make_unique<RecordingBrowser>());
    Log::ResetForTests();
}

// The system browser is started directly: a stand-in "xdg-open" early on the path writes the
// arguments it got, so shell characters in the address must arrive untouched.
TEST(SystemBrowserTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    fs::path dir = fs::temp_directory_path() / ("md-browser-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path out = dir / "args.txt";
    fs::path marker = dir / "ran-by-shell";
    {
        // The inner block closes the file before it is run: its text is then written out, and
        // Linux refuses to execute a file that is still open for writing.
        std::ofstream script(dir / "xdg-open");
        // The script writes the number of arguments and the first of them under a temporary name
        // and then renames the file. The wait below therefore finds either no file or a finished
        // one.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".tmp'\nmv '" << out.string() << ".tmp' '"
               << out.string() << "'\n";
    }
    // A newly written file has no execute permission, and without it the script could not be
    // started.
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);

    // The address holds $( ), a semicolon, backquotes and an ampersand, each of which means
    // something to a shell. They must reach the script's first argument unchanged.
    const std::string url = "https://example.com/?q=$(touch%20" + marker.string() + ");x=`id`&y=1";
    {
        SystemBrowser browser;
        browser.Open(url);
        // The script runs as a process of its own, so its output is polled for: up to 200 waits of
        // 10 ms, about two seconds, ending early once the file exists.
        for (int i = 0; i < 200 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::setenv("PATH", saved.c_str(), 1);

    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(fs::exists(marker));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace md::test
