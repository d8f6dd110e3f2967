// Web addresses: only http and https, only after a grown-up passes the parental gate, and the
// browser started without a shell.

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/ui/Text.h"
#include "tests/menu/MenuTest.h"

namespace md::test {
namespace {

class ParentalGateTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        DefineMiniGame("MiniGameTest", false);
        Open("MiniGameTest");
    }
    static ParentalGate& Gate() {
        ParentalGate* g = ParentalGate::Current();
        if (!g) throw SceneError("no parental gate is showing");
        return *g;
    }
    static void TapDigits(const std::string& digits) {
        for (char d : digits) Tap(std::string("Canvas/ParentalGate/Panel/Keys/Key") + d);
    }
    static std::string Shown(std::string_view path) { return Object(path).Require<Text>().text; }
};

TEST(WebAddressTest, OnlyAbsoluteHttpAndHttpsAddressesPass) {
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
    const std::pair<int, const char*> cases[] = {{21, "twenty-one"}, {40, "forty"}, {47, "forty-seven"}, {99, "ninety-nine"},
                                                 {13, "thirteen"}};
    for (auto& [n, words] : cases) EXPECT_EQ(ParentalGate::NumberInWords(n), words);
}

TEST_F(ParentalGateTest, OtherKindsOfAddressAreRefusedWithoutAGate) {
    Menus().openad("market://details?id=com.marketday.game");
    EXPECT_EQ(ParentalGate::Current(), nullptr);
    EXPECT_TRUE(opened->empty());
    EXPECT_TRUE(Log::CapturedContaining("refused \"market://details?id=com.marketday.game\""));
}

TEST_F(ParentalGateTest, TheGateAsksForTheDigitsOfANumberInWords) {
    Menus().openad("https://www.example.com/");
    const std::string answer = Gate().answer();
    ASSERT_EQ(answer.size(), 2u);
    EXPECT_EQ(Shown("Canvas/ParentalGate/Panel/Question"), "Type the number\n" + ParentalGate::NumberInWords(std::stoi(answer)));
    EXPECT_EQ(Shown("Canvas/ParentalGate/Panel/Entry/Digits"), "? ?");
    EXPECT_EQ(Object("Canvas").transform().children().back()->name(), "ParentalGate");
}

TEST_F(ParentalGateTest, TappingTheRightDigitsOpensTheAddress) {
    Menus().openad("https://www.example.com/");
    const std::string answer = Gate().answer();
    TapDigits(answer.substr(0, 1));
    EXPECT_EQ(Shown("Canvas/ParentalGate/Panel/Entry/Digits"), answer.substr(0, 1) + " ?");
    EXPECT_TRUE(opened->empty());
    TapDigits(answer.substr(1));
    EXPECT_EQ(*opened, std::vector<std::string>{"https://www.example.com/"});
    Frames(1);
    EXPECT_EQ(Find::Object("ParentalGate"), nullptr);
}

TEST_F(ParentalGateTest, WrongDigitsOrTheCloseButtonOpenNothing) {
    for (bool useClose : {false, true}) {
        Menus().openad("https://www.example.com/");
        if (useClose) {
            Tap("Canvas/ParentalGate/Panel/ButtonClose");
        } else {
            std::string wrong = Gate().answer();
            wrong[1] = wrong[1] == '9' ? '8' : static_cast<char>(wrong[1] + 1);
            TapDigits(wrong);
        }
        Frames(1);
        EXPECT_EQ(ParentalGate::Current(), nullptr);
        EXPECT_EQ(Find::Object("ParentalGate"), nullptr);
        EXPECT_TRUE(opened->empty());
    }
}

TEST_F(ParentalGateTest, EraseTakesBackTheLastDigit) {
    Menus().openad("https://www.example.com/");
    const std::string answer = Gate().answer();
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
    EXPECT_TRUE(MenuManager::gamePaused);
}

TEST_F(ParentalGateTest, AskingAgainWhileShowingKeepsOneGateForTheNewestAddress) {
    Menus().openad("https://first.example.com/");
    ParentalGate* first = &Gate();
    Menus().openad("https://second.example.com/");
    EXPECT_EQ(&Gate(), first);
    Gate().Submit(Gate().answer());
    EXPECT_EQ(*opened, std::vector<std::string>{"https://second.example.com/"});
}

TEST_F(ParentalGateTest, WithoutACanvasNothingOpens) {
    Destroy(Object("Canvas"));
    Frames(1);
    OpenAddress("https://www.example.com/");
    EXPECT_EQ(ParentalGate::Current(), nullptr);
    EXPECT_TRUE(opened->empty());
    EXPECT_TRUE(Log::CapturedContaining("Parental gate: there is no canvas"));
}

TEST(OpenAddressTest, WithoutAParentalGateNothingOpens) {
    Log::ResetForTests();
    Log::StartCapture();
    auto browser = std::make_unique<RecordingBrowser>();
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
    fs::path dir = fs::temp_directory_path() / ("md-browser-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path out = dir / "args.txt";
    fs::path marker = dir / "ran-by-shell";
    {
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".tmp'\nmv '" << out.string() << ".tmp' '"
               << out.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);

    const std::string url = "https://example.com/?q=$(touch%20" + marker.string() + ");x=`id`&y=1";
    {
        SystemBrowser browser;
        browser.Open(url);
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
