// SPDX-License-Identifier: MIT
// The feeding scene's buttons, its score and ending, its own menu manager and the connection check.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/anim/AnimLibrary.h"
#include "engine/core/Layers.h"
#include "engine/ui/Image.h"
#include "games/feedanimal/MenuManager_FTA.h"
#include "games/feedanimal/Menu_FTA.h"
#include "tests/feedanimal/FeedTest.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

// Plays the real feeding scene through queued pointer events and canvas taps, then reads the
// outcome from ButtonsScript's score and flags, the manager's clock and the canvas labels. The
// usual order is OpenFeeding, then StartPlaying, which taps the prompt away and waits a second,
// and only then the presses under test. Tests with a table of cases reopen the scene for each row,
// so static values that outlive a scene have to be put back between rows where they matter. The
// connection test starts a routine instead of tapping and talks to a small server thread on the
// loopback address.
class ButtonsTest : public FeedTest {
protected:
    // An image without a sprite yields "(none)", so a failed comparison prints readable text
    // instead of dereferencing an empty reference.
    static std::string SpriteOf(std::string_view path) {
        const SpriteRef& sprite = Object(path).Require<Image>().sprite;
        return sprite ? sprite->name() : std::string("(none)");
    }
    // Also true when no object carries the tag, so the answer means something only in a scene that
    // has tagged buttons, such as those from MakeButton.
    static bool AllButtonsOn(int layer) {
        for (SceneObject* b : Find::AllWithTag("Button"))
            if (b->layer() != layer) return false;
        return true;
    }
};

TEST_F(ButtonsTest, APressSqueezesTheButtonAndAReleaseElsewhereRestoresItWithoutRestarting) {
    OpenFeeding();
    StartPlaying();
    SceneObject& restart = MakeButton("RestartGameButton");
    Frames(1);
    // The size before the press is the baseline: a button at scale 1 shrinks to 0.9 while held and
    // must come back to exactly its own size, not to a fixed one.
    const Vec3 size = restart.transform().localScale();
    Press(ScreenOf(restart));
    EXPECT_EQ(Buttons().mouseDownObject.get(), &restart);
    EXPECT_NEAR(restart.transform().localScale().x, size.x * 0.9f, 1e-5f);
    // The finger moves off the button before it lifts, so the release lands on a point away from
    // the button that was pressed.
    Input::QueuePointer(Input::PointerAction::Move, {640, 650});
    Frames(1);
    Release({640, 650});
    EXPECT_NEAR(restart.transform().localScale().x, size.x, 1e-5f);
    // A restart would empty the belt until the next tap on the prompt, so six foods after these
    // extra frames show that no restart was under way.
    Frames(2);
    EXPECT_FALSE(restart.destroyed());
    EXPECT_EQ(Game().foodList.size(), 6u);
}

TEST_F(ButtonsTest, AReleaseOnThePressedButtonRunsTheActionOfItsName) {
    struct Case {
        const char* name;
        std::function<bool()> happened;
    };
    // Each row's check describes the state after its action. Restart and home put the score back
    // to 0, and restart also leaves an empty belt because the reopened scene waits at its prompt.
    // The settings button has no visible effect, so play simply goes on with six foods.
    const Case cases[] = {
        {"PauseScreenButton", [] { return Active("PausePopUpHolder") && !Buttons().canPlay && AllButtonsOn(Layers::IgnoreRaycast); }},
        {"RestartGameButton", [] { return !Object("Main Camera").Require<FeedThePenguinScript>().foodList.size() && ButtonsScript::playerScore == 0; }},
        {"HomeScreenButton", [] { return Active("Canvas/GameLoadingHolderInMiniGames") && ButtonsScript::playerScore == 0; }},
        {"PlayButton", [] { return ActiveScene() == kScene && Log::CapturedContaining("Can't load scene: ") && Game().foodList.size() == 6; }},
        {"SettingsButton", [] { return Buttons().canPlay && Game().foodList.size() == 6 && !Active("PausePopUpHolder"); }},
    };
    // The play button's scene is not part of this game: its load is refused with an error line.
    test::ExpectLoggedError("Can't load scene: Scene 'ClimbTheTower' couldn't be loaded");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFeeding();
        StartPlaying();
        // One feeding makes the score 1, so a later 0 proves a reset rather than a score that
        // never changed.
        FeedRight();
        // Takes away the lines logged while opening and feeding, so the log checks below look at
        // what the tap caused.
        Log::TakeCaptured();
        SceneObject& button = MakeButton(c.name);
        Frames(1);
        TapObject(button);
        // Scene changes asked for by the tap need some frames to happen before the row's state is
        // read.
        Frames(3);
        EXPECT_TRUE(c.happened());
        EXPECT_FALSE(GameFaultLogged());
    }
}

TEST_F(ButtonsTest, ResumeEnablesEveryButtonAlsoThoseTheFinalScreenSwitchedOff) {
    OpenFeeding();
    StartPlaying();
    // Resume stays inactive while the final screen opens and must still be reachable by the ray
    // when it is tapped at the end.
    SceneObject& resume = MakeButton("ResumeGameButton", false);
    SceneObject& home = MakeButton("HomeScreenButton");
    // MakeButton puts both buttons at x 0.5 with boxes one unit wide. Moved to x 3, home covers
    // 2.5 to 3.5 and no longer overlaps resume, which covers 0 to 1, so the tap on resume cannot
    // hit home.
    home.transform().SetPosition({3, -1.4f, 0});
    Buttons().ShowFinal();
    EXPECT_TRUE(Active("FinalPopUpHolder"));
    EXPECT_FALSE(Buttons().canPlay);
    EXPECT_EQ(FoodButton("Fish").layer(), Layers::IgnoreRaycast);
    // The final screen takes the food buttons out of the ray's reach but leaves the home button
    // pressable.
    EXPECT_EQ(home.layer(), Layers::Default);
    // A food button the ray cannot reach is not pressed.
    Press(ScreenOf(FoodButton("Fish")));
    EXPECT_EQ(Buttons().mouseDownObject.get(), nullptr);
    Release(ScreenOf(FoodButton("Fish")));

    resume.SetActive(true);
    TapObject(resume);
    EXPECT_TRUE(AllButtonsOn(Layers::Default));
    EXPECT_TRUE(Buttons().canPlay);
}

TEST_F(ButtonsTest, TheGateOpensAtTheStartAndPlayIsAllowedAlsoOnAFirstVisit) {
    // The round without the setting must come first, because the second one stores
    // WatchedTutorial. Both rounds expect the same result, so the setting has no say in whether
    // play is allowed.
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched);
        if (watched) Prefs::SetInt("WatchedTutorial", 1);
        OpenFeeding(1, false);
        Tap("Canvas/PopUps/PopUpTutorial/AnimationHolder/Body/ButtonsHolder/ButtonClose");
        // Checked straight after the tap, while the gate's clip is still running. Play is already
        // allowed at this moment and stays so a second later, so it does not wait for the gate.
        EXPECT_TRUE(Object("Main Camera/LoadingGateHolder/AnimationHolder").Require<ClipPlayer>().IsPlaying("LoadingGateOpen"));
        EXPECT_TRUE(Buttons().canPlay);
        Seconds(1);
        EXPECT_TRUE(Buttons().canPlay);
    }
}

TEST_F(ButtonsTest, TheScorePicksTheDialogOrTheWinScreenAndItsStars) {
    struct Case {
        int score;
        bool dialog;
        int stars;  // AnimationEvents.starsToPlay after the end
    };
    // The scores sit on both sides of each limit: up to 5 gives the dialog, 6 to 10 a win with
    // starsToPlay left at 0, 11 to 20 a win with 2, and 21 a win with 3.
    for (const Case& c : {Case{5, true, 0}, Case{6, false, 0}, Case{10, false, 0}, Case{11, false, 2}, Case{20, false, 2}, Case{21, false, 3}}) {
        SCOPED_TRACE(c.score);
        OpenFeeding();
        StartPlaying();
        // An arbitrary non-zero amount that tells the endings apart: a win sets money to 0, while
        // the dialog leaves the 7 alone.
        MiniGameManager::money = 7;
        Buttons().AddScore(c.score);
        CanvasInPenguins::Instance().GameOver();
        Seconds(0.5f);
        EXPECT_FALSE(Buttons().canPlay);
        EXPECT_EQ(AnimationEvents::starsToPlay, c.stars);
        if (c.dialog) {
            EXPECT_TRUE(Active("Canvas/PopUps/PopUpDialog"));
            EXPECT_EQ(Label("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader"), "Sorry");
            EXPECT_EQ(Label("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ContentHolder/TextBG/TextDialog"), "Your score is to low... Try again?");
            // As the fruit game's endings: a picture of how it went and the score beside what was counted.
            EXPECT_EQ(SpriteOf("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/Mascot"), "thinking_face");
            EXPECT_TRUE(Active("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ScoreBadge"));
            EXPECT_EQ(Label("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ScoreBadge/Score"), std::to_string(c.score));
            EXPECT_EQ(SpriteOf("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ScoreBadge/Icon"), "fish");
            EXPECT_FALSE(Active("Canvas/WinHolder"));
            EXPECT_EQ(MiniGameManager::money, 7);
            // The manager's canPlay is a separate flag from the one in ButtonsScript. After the
            // dialog the buttons are off, yet the manager still allows play and keeps measuring; a
            // win ends both.
            EXPECT_TRUE(Manager().canPlay);
            EXPECT_TRUE(Manager().measuring);
        } else {
            EXPECT_TRUE(Active("Canvas/WinHolder"));
            EXPECT_FALSE(Active("Canvas/WinHolder/AnimationHolder/Mascot")) << "only the fruit game's clock runs out on a win";
            EXPECT_EQ(Label("Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText"),
                      "Congratulations!\nYou have collected " + std::to_string(c.score) + " items!");
            EXPECT_EQ(MiniGameManager::money, 0);
            EXPECT_FALSE(Manager().canPlay);
            EXPECT_FALSE(Manager().measuring);
        }
        // Both values are static. Without this, the row for 20 could pass on the 2 stars left by
        // the row for 11.
        AnimationEvents::starsToPlay = 0;
        ButtonsScript::playerScore = 0;
    }
}

TEST_F(ButtonsTest, UnderAnOpenPopupTheFoodButtonsCannotBePressed) {
    OpenFeeding();
    StartPlaying();
    Tap("Canvas/ButtonPause");
    ASSERT_TRUE(Active("Canvas/PopUps/PopUpPause"));
    EXPECT_FALSE(Manager().measuring);
    Press(ScreenOf(FoodButton(HeadKey())));
    // The press finds no object at all, so the popup stops it before the food button's own rules
    // are asked.
    EXPECT_EQ(Buttons().mouseDownObject.get(), nullptr);
    Release(ScreenOf(FoodButton(HeadKey())));
    EXPECT_EQ(ButtonsScript::playerScore, 0);
    Tap("Canvas/PopUps/PopUpPause/AnimationHolder/Body/ButtonsHolder/ButtonResume");
    // The popup gets time to close before the next tap, and the feeding that follows proves the
    // food buttons can be reached again.
    Seconds(1.5f);
    EXPECT_TRUE(Manager().measuring);
    FeedRight();
    EXPECT_EQ(ButtonsScript::playerScore, 1);
}

// Play time counts only while the child plays: the pause button, the back key and any mix of the
// two stop the clock and start it again alike.
TEST_F(ButtonsTest, EveryWayOfPausingStopsThePlayClock) {
    const auto button = [] { Tap("Canvas/ButtonPause"); };
    const auto resumeButton = [] { Tap("Canvas/PopUps/PopUpPause/AnimationHolder/Body/ButtonsHolder/ButtonResume"); };
    const auto back = [] { PressBack(); };
    const struct {
        const char* way;
        std::function<void()> pause, resume;
    } cases[] = {
        {"the pause button", button, resumeButton},
        {"the back key", back, back},
        {"the pause button, then the back key", button, back},
        {"the back key, then the resume button", back, resumeButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        OpenFeeding();
        StartPlaying();
        // These two seconds before the pause must not appear in the total below: 3 is expected,
        // not 5, because measuring starts afresh on resume.
        Seconds(2);
        c.pause();
        EXPECT_TRUE(MenuManager::gamePaused);
        EXPECT_FALSE(Manager().measuring);
        Frames(1);  // a second that ran out just before the pause still ticks off
        const std::string shown = Label("Timer");
        Seconds(10);
        EXPECT_EQ(Label("Timer"), shown);
        c.resume();
        EXPECT_FALSE(MenuManager::gamePaused);
        EXPECT_TRUE(Manager().measuring);
        Seconds(3);
        // Stopping the clock is what brings totalSeconds up to date, so it has to come before the
        // value is read.
        Manager().StopMeasureTime();
        EXPECT_EQ(MiniGameManager::totalSeconds, 3) << "the stretch since the game went on";
    }
}

TEST_F(ButtonsTest, TheScoreLivesUntilTheHandlerGoesAway) {
    OpenFeeding();
    StartPlaying();
    FeedRight();
    FeedRight();
    EXPECT_EQ(ButtonsScript::playerScore, 2);
    EXPECT_EQ(Label("Canvas/TimerLifeBg/Score"), "2");
    // Loading the level again replaces the scene and its button handler. The static score goes
    // back to 0 with it, and the new scene's label shows the same.
    CanvasInPenguins::Instance().LoadLevel();
    Frames(2);
    EXPECT_EQ(ButtonsScript::playerScore, 0);
    EXPECT_EQ(Label("Canvas/TimerLifeBg/Score"), "0");
}

TEST_F(ButtonsTest, TheSceneMenuManagerShowsItsPanelAndNamesEveryPopupItOpens) {
    OpenFeeding();
    MenuManager_FTA& menus = Object("PenguinMenus").Require<MenuManager_FTA>();
    EXPECT_TRUE(Active("Canvas/TimerLifeBg"));
    EXPECT_TRUE(Object("Canvas/TimerLifeBg").Require<Menu>().IsOpen());

    // Despite its name, this call opens PopUpMessage and leaves PopUpDialog closed, so the texts
    // are looked up under the message popup.
    menus.ShowPopUpDialog("Well done", "More fish?");
    EXPECT_TRUE(Log::Captured("MENU: PopUpMessage"));
    EXPECT_TRUE(Active("Canvas/PopUps/PopUpMessage"));
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpDialog"));
    EXPECT_EQ(Label("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader"), "Well done");
    EXPECT_EQ(Label("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage"), "More fish?");

    // A panel it replaces goes at once.
    SceneObject& other = Object("Canvas/FinalPopUpHolder");
    // The holder is made into a menu here, with an animator and a Menu_FTA, before it is handed to
    // ShowMenu.
    other.AddComponent<Animator>().SetController(AnimLibrary::LoadController("Popup"));
    other.AddComponent<Menu_FTA>();
    menus.ShowMenu(&other);
    EXPECT_FALSE(Object("Canvas/TimerLifeBg").activeSelf());
    EXPECT_TRUE(Active("Canvas/FinalPopUpHolder"));

    test::ExpectLoggedError("Can't load scene: Scene 'ClimbTheTower' couldn't be loaded");
    // A refused load must leave the current scene open and put an error line in the log.
    menus.LoadScene("ClimbTheTower");
    Frames(2);
    EXPECT_EQ(ActiveScene(), kScene);
    EXPECT_TRUE(Log::CapturedContaining("Can't load scene: "));
}

// A tiny web server on the loopback address that answers every request with "200 OK".
class LocalServer {
public:
    // The port is known and the socket is listening before the thread starts, so a client may
    // connect at once and waits in the queue until accept takes it.
    LocalServer() {
        fd_ = BoundLoopbackSocket(port_);
        ::listen(fd_, 4);
        thread_ = std::thread([this] {
            // The thread spends its time blocked in accept, so the flag alone cannot end it; a
            // failed accept is the other way out.
            while (!stop_) {
                int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0) return;
                char buffer[2048];
                (void)::recv(c, buffer, sizeof buffer, 0);
                // Content-Length 2 matches the body "ok", and the send leaves out the array's
                // closing zero byte.
                const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
                (void)::send(c, reply, sizeof reply - 1, 0);
                ::close(c);
            }
        });
    }
    ~LocalServer() {
        // The flag is set first, then shutdown wakes the blocked accept. The join must come last
        // and must happen, since destroying a std::thread that is still joinable ends the program.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // A port nobody listens on: bound for a moment, then let go.
    static int ClosedPort() {
        int port = 0;
        ::close(BoundLoopbackSocket(port));
        return port;
    }

private:
    // A socket bound to a free port of the loopback address.
    static int BoundLoopbackSocket(int& port) {
        // The zeroed address leaves the port at 0, which asks the system to pick a free one;
        // getsockname then reads back which it was, in network byte order. The caller owns the
        // returned descriptor and has to close it.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        return fd;
    }

    int fd_ = -1;
    int port_ = 0;
    // Atomic because the test's thread writes it while the server's thread reads it.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST_F(ButtonsTest, TheConnectionCheckAsksTheAddressInItsSettingAndNothingWithoutOne) {
    LocalServer server;
    struct Case {
        const char* name;
        std::string address;
        bool done, ok;
    };
    // The two flags separate three outcomes: nothing asked, asked and answered, and asked without
    // success. A closed port therefore still counts as done.
    const Case cases[] = {
        {"no address", "", false, false},
        {"a server that answers", server.address(), true, true},
        {"a closed port", "http://127.0.0.1:" + std::to_string(LocalServer::ClosedPort()) + "/", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFeeding();
        ButtonsScript& b = Buttons();
        b.internetCheckAddress = c.address;
        b.internetCheckTimeout = 5;
        b.StartRoutine(b.CheckForInternetConnection());
        // The frames go on while the answer is awaited.
        for (int frame = 0; frame < 1000 && !b.internetCheckDone; ++frame) {
            Frames(1);
            // The answer comes from another thread and needs real time, so 1000 frames of 5 ms
            // allow at least 5 seconds. Without an address the check never finishes and all 1000
            // frames run, so the sleep is skipped.
            if (!c.address.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(b.internetCheckDone, c.done);
        EXPECT_EQ(b.internetOK, c.ok);
    }
}

}  // namespace
}  // namespace md::test
