// SPDX-License-Identifier: MIT
// The window build's sample ads: nothing at launch, on a scene without a canvas or with ads
// removed; an interstitial that a child closes with its big button; a rewarded video that reports
// once; a banner strip at the top that follows the scenes.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "art/Palette.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/SceneFiles.h"
#include "engine/platform/App.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/Text.h"
#include "shell/AdPlaceholderPanel.h"
#include "shell/PlaceholderAds.h"

namespace md::test {
namespace {

// A button of the game below the ads: counts the taps that reach it.
class TapCounter : public Component, public PointerClickHandler {
public:
    // Starts at zero with each new button, so reopening the scene also starts a new count.
    int taps = 0;
    void OnPointerClick(const PointerEvent&) override { ++taps; }
};

// Scenes made by code, loaded by name like scene files.
class CodeScenes : public SceneSource {
public:
    std::map<std::string, std::function<void()>> builders;
    Builder Prepare(const std::string& name) override {
        // The builder is copied into the returned function, which then no longer depends on the
        // map. An unknown name makes at() throw std::out_of_range.
        auto build = builders.at(name);
        return [build](Scene&) { build(); };
    }
};

using Reports = std::vector<std::pair<bool, std::string>>;

// Paths from the scene's root; the tests find the ad's parts by these names.
constexpr const char* kPanel = "AdPlaceholder/Panel";
constexpr const char* kCloseButton = "AdPlaceholder/Panel/ButtonClose";

// Tests usually pass the quiet first minute, open a scene, ask PlaceholderAds for an ad and run
// frames, then look up the ad's objects by path or read the log. SetUp resets the process-wide
// engine state, so no test depends on the one before it.
class AdsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        // Both registrations run before each test, so they have to bear being repeated in one
        // process.
        RegisterEngineComponents();
        RegisterGameComponents();
        Engine::Reset();
        Input::Reset();
        PointerDispatch::Reset();
        Screen::Reset();
        // The same size as the shop's background, and the basis of the literal screen points used
        // in the tests.
        Screen::SetSize(1280, 720);
        Prefs::ResetInMemory();
        Log::ResetForTests();
        Log::StartCapture();
        files = std::make_unique<SceneFiles>(MD_ASSETS_DIR);
        SceneFiles::SetCurrent(files.get());
        // "Empty" has a camera and no canvas, which is the case where an ad has nowhere to go.
        scenes.builders = {{"Shop", [this] { BuildShop(); }}, {"Empty", [] { MainCamera(); }}};
        SceneManager::SetSource(&scenes);
        SceneManager::SetBuildList({"Shop", "Empty"});
        ads = std::make_unique<PlaceholderAds>();
    }

    void TearDown() override {
        // The scenes end while the ads object still exists, and the ads go next. The source and
        // the scene files are then unset, because they point at members of this fixture that are
        // about to be destroyed.
        Engine::Reset();
        ads.reset();
        SceneManager::SetSource(nullptr);
        SceneFiles::SetCurrent(nullptr);
        Log::ResetForTests();
    }

    static SceneObject& MainCamera() {
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetLocalPosition({0, 0, -10});
        cam.AddComponent<Camera>().backgroundColor = palette::sky_light;
        return cam;
    }
    // Both anchors are the same point, so the size is fixed rather than stretched with the parent.
    // The position is the offset of the picture's middle from that anchor.
    static SceneObject& Picture(const std::string& name, SceneObject& parent, Vec2 anchor, Vec2 at, Vec2 size,
                                const char* sprite, Color color = palette::white) {
        SceneObject& o = SceneObject::Create(name, parent.transform());
        o.transform().EnsureRect();
        o.transform().SetRect(RectData{anchor, anchor, {0.5f, 0.5f}, at, size});
        Image& image = o.AddComponent<Image>();
        image.sprite = SpriteLibrary::Find(sprite);
        image.color = color;
        return o;
    }
    // A small shop: a shelf of fruit, a big play button in the middle and a home button at the
    // top left, where the banner goes.
    void BuildShop() {
        MainCamera();
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        const Vec2 centre{0.5f, 0.5f};
        SceneObject& background = Picture("Background", canvas, centre, {0, 0}, {1280, 720}, "gradient_vertical", palette::sky);
        // Keeps the full-screen picture out of pointer hits, so a raycast beside the buttons does
        // not find it.
        background.GetComponent<Image>()->raycastTarget = false;
        Picture("Shelf", canvas, centre, {0, -170}, {1000, 70}, "shelf", palette::shelf);
        const char* fruit[] = {"apple", "banana", "pear", "strawberry", "carrot"};
        // Five pictures 180 apart, centred on the shelf: x runs from -360 to 360.
        for (int i = 0; i < 5; ++i) Picture(fruit[i], canvas, centre, {-360.0f + 180.0f * i, -80}, {130, 130}, fruit[i]);
        // The pointer is good until the scene is replaced; building the shop again sets it to the
        // new button.
        play = &Picture("ButtonPlay", canvas, centre, {0, 130}, {160, 160}, "button_round", palette::mint)
                    .AddComponent<TapCounter>();
        // The icon covers the middle of the button, where the tests tap, so a tap there has to
        // reach the counter on its parent.
        Picture("Icon", play->gameObject(), centre, {6, 0}, {70, 70}, "play_icon");
        // Anchored to the top left corner, the button lies 4 to 68 units below the top edge,
        // within the banner's depth.
        home = &Picture("ButtonHome", canvas, {0, 1}, {70, -36}, {64, 64}, "button_round", palette::tangerine)
                    .AddComponent<TapCounter>();
    }

    void Open(const std::string& scene) {
        SceneManager::LoadScene(scene);
        // One frame swaps the scene in and the next one starts it.
        Frames(2);
    }
    // The first minute of the run goes by (in long frames, as real time would).
    static void PassLaunch() {
        while (Time::unscaledTime() < PlaceholderAds::kQuietSeconds) Engine::RunFrame(0.1f);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(kFrame);
    }
    // Rounds to the nearest whole frame: 0.7 seconds are 42 frames.
    static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // Takes the middle of the object's rectangle from local space to the canvas and from there to
    // the screen. The object must be on a canvas.
    static Vec2 ScreenPointOf(SceneObject& o) {
        Transform& t = o.transform();
        Vec3 onCanvas = LocalToCanvas(t).MultiplyPoint(Vec3(t.rectMin() + t.rectSize() * 0.5f));
        return CanvasOf(t)->CanvasToScreen(onCanvas.xy());
    }
    static void TapAt(Vec2 screen) {
        // Press and release are queued for separate frames, so a tap takes two frames of game
        // time.
        Input::QueuePointer(Input::PointerAction::Down, screen);
        Frames(1);
        Input::QueuePointer(Input::PointerAction::Up, screen);
        Frames(1);
    }
    static void Tap(std::string_view path) { TapAt(ScreenPointOf(Find::Require(path))); }
    // False both for an inactive object and for one that does not exist; tests that need to tell
    // them apart call Find::Object.
    static bool Showing(std::string_view path) {
        SceneObject* o = Find::Object(path);
        return o && o->activeInHierarchy();
    }

    // Adds one entry for each call, so a second report shows up as a longer list. The function
    // refers to the fixture and must not be called after it is gone.
    std::function<void(bool, std::string)> Recorder() {
        return [this](bool completed, std::string advertiser) { reports.emplace_back(completed, std::move(advertiser)); };
    }

    CodeScenes scenes;
    std::unique_ptr<SceneFiles> files;
    std::unique_ptr<PlaceholderAds> ads;
    TapCounter* play = nullptr;
    TapCounter* home = nullptr;
    Reports reports;
};

// One reason for refusing an ad, with the state that brings it about and the words expected in the
// log.
struct Refusal {
    const char* name;
    bool pastLaunch;
    int removeAds;  // -1: the key is absent
    const char* scene;
    const char* reason;
};

class AdsRefusedTest : public AdsTest, public ::testing::WithParamInterface<Refusal> {};

// The two refused requests differ: an interstitial just leaves a log line, while a rewarded video
// must still answer, or a caller waiting for the result would hang.
TEST_P(AdsRefusedTest, NothingShowsAndTheVideoReportsAtOnce) {
    const Refusal& c = GetParam();
    if (c.removeAds >= 0) Prefs::SetInt("RemoveAds", c.removeAds);
    if (c.pastLaunch) PassLaunch();
    Open(c.scene);

    ads->ShowInterstitial();
    ads->ShowRewardedVideo(Recorder());
    ads->ShowBanner();
    // Gives an ad that was merely delayed the chance to appear before the checks.
    Frames(2);

    EXPECT_EQ(ads->panel(), nullptr);
    EXPECT_EQ(ads->banner(), nullptr);
    EXPECT_EQ(Find::Object("AdPlaceholder"), nullptr);
    EXPECT_EQ(reports, (Reports{{false, "Placeholder"}}));
    EXPECT_TRUE(Log::Captured(std::string("Ads: no interstitial: ") + c.reason));
}

// Each case breaks one condition and meets the others, so the logged reason is unambiguous. The
// names become part of the test names, where GoogleTest accepts letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsRefusedTest,
    ::testing::Values(Refusal{"AtLaunch", false, -1, "Shop", "the first minute of the run stays free of ads"},
                      Refusal{"AdsRemoved", true, 1, "Shop", "ads are removed (\"RemoveAds\")"},
                      Refusal{"NoCanvas", true, -1, "Empty", "the scene has no canvas"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, ABannerAskedForAtLaunchAppearsAfterTheFirstMinuteAndAnInterstitialIsNotKept) {
    Open("Shop");
    ads->ShowBanner();
    ads->ShowInterstitial();
    // Still inside the quiet first minute, so the banner has to wait.
    Seconds(30);
    EXPECT_EQ(ads->banner(), nullptr);

    // Nothing asks again after this point: the banner comes from the request made at launch, while
    // the interstitial asked for at the same time was dropped.
    PassLaunch();
    Frames(1);
    EXPECT_TRUE(Showing("AdBanner/Strip"));
    EXPECT_EQ(ads->panel(), nullptr);
}

TEST_F(AdsTest, AnInterstitialCountsDownThenClosesFromItsBigButtonAndNoTapGoesThrough) {
    PassLaunch();
    Prefs::SetInt("RemoveAds", 0);  // 0 still allows ads
    Open("Shop");
    // With the scale at 0 game time stands still, so a countdown on game time would never reach
    // the close button.
    Time::SetTimeScale(0);  // a paused game: the panel runs on real time
    ads->ShowInterstitial();
    Frames(1);

    ASSERT_NE(ads->panel(), nullptr);
    EXPECT_TRUE(Showing("AdPlaceholder/Panel/Header"));
    EXPECT_EQ(Find::Require("AdPlaceholder/Panel/Header/Text").Require<Text>().text, "Advertisement (sample)");
    EXPECT_TRUE(Showing("AdPlaceholder/Panel/Countdown"));
    EXPECT_EQ(Find::Require("AdPlaceholder/Panel/Countdown/Seconds").Require<Text>().text, "3");
    EXPECT_FALSE(Showing(kCloseButton));
    EXPECT_FALSE(Showing("AdPlaceholder/Panel/Video"));

    Seconds(1.5);
    // About 1.5 of the 3 seconds are left and the label says 2, so what remains is rounded up.
    EXPECT_EQ(Find::Require("AdPlaceholder/Panel/Countdown/Seconds").Require<Text>().text, "2");
    // The panel catches the pointer: the game's buttons below do not hear taps.
    TapAt(ScreenPointOf(play->gameObject()));
    EXPECT_EQ(play->taps, 0);

    // With the frames already run this comes to just over 3 seconds, the moment when the countdown
    // gives way to the button.
    Seconds(1.5);
    ASSERT_TRUE(Showing(kCloseButton));
    EXPECT_FALSE(Showing("AdPlaceholder/Panel/Countdown"));
    const Vec2 size = Find::Require(kCloseButton).transform().rectSize();
    EXPECT_GE(std::min(size.x, size.y), 96) << "a big button for small fingers";

    Tap(kCloseButton);
    EXPECT_EQ(ads->panel(), nullptr);
    EXPECT_EQ(Find::Object("AdPlaceholder"), nullptr);
    // The tap that closed the panel must not count for the game as well.
    EXPECT_EQ(play->taps, 0);
    EXPECT_EQ(Time::timeScale(), 0) << "the game's own pause is left alone";

    // The same tap as before, now with nothing over the button, proves that the panel was what
    // stopped it.
    TapAt(ScreenPointOf(play->gameObject()));
    EXPECT_EQ(play->taps, 1);
}

TEST_F(AdsTest, TheGameRunsOnWhileAnAdShowsAndASecondAdIsRefused) {
    PassLaunch();
    Open("Shop");
    ads->ShowInterstitial();
    // Scaled game time, which would stand still if the ad paused the game. The margin of 0.1
    // allows for rounding in the frame steps.
    const double before = Time::time();
    Seconds(1);
    EXPECT_GT(Time::time(), before + 0.9);

    ads->ShowRewardedVideo(Recorder());
    ads->ShowInterstitial();
    // The refused video reports at once, and the panel on show is still the interstitial.
    EXPECT_EQ(reports, (Reports{{false, "Placeholder"}}));
    EXPECT_FALSE(ads->panel()->rewardedVideo());
    EXPECT_TRUE(Log::Captured("Ads: no rewarded video: an ad is showing already"));
}

// The ways a rewarded video can end; the first alone earns the reward.
enum class VideoEnd { Watched, ClosedEarly, SceneLoaded };

std::string NameOf(const ::testing::TestParamInfo<VideoEnd>& info) {
    switch (info.param) {
        case VideoEnd::Watched: return "Watched";
        case VideoEnd::ClosedEarly: return "ClosedEarly";
        case VideoEnd::SceneLoaded: return "SceneLoaded";
    }
    return "Unknown";
}

class RewardedVideoTest : public AdsTest, public ::testing::WithParamInterface<VideoEnd> {};

// The three endings share the first 2.5 seconds and the final checks. In each the panel must be
// gone and exactly one report made, true just for the video that ran to its end.
TEST_P(RewardedVideoTest, ReportsOnceWhetherItWasWatchedToTheEnd) {
    PassLaunch();
    Open("Shop");
    ads->ShowRewardedVideo(Recorder());
    Seconds(2.5);
    ASSERT_TRUE(Showing("AdPlaceholder/Panel/Video"));
    // Half full after 2.5 seconds, which makes the video 5 seconds long. The tolerance of 0.02 is
    // a tenth of a second.
    EXPECT_NEAR(Find::Require("AdPlaceholder/Panel/Video/Bar/Fill").Require<Image>().fillAmount, 0.5f, 0.02f);
    EXPECT_TRUE(reports.empty());

    switch (GetParam()) {
        // 2.5 + 2.6 = 5.1 seconds, just past the end; the panel closes without a tap.
        case VideoEnd::Watched: Seconds(2.6); break;
        case VideoEnd::ClosedEarly:
            // Brings the video to 3.2 seconds, when the close button is there but the video is not
            // over.
            Seconds(0.7);
            Tap(kCloseButton);
            break;
        // Loading a scene takes the panel away with the old one, and this must count as not
        // watched.
        case VideoEnd::SceneLoaded: Open("Shop"); break;
    }
    EXPECT_EQ(ads->panel(), nullptr);
    EXPECT_EQ(Find::Object("AdPlaceholder"), nullptr);
    // Longer than a whole video, so a late second report would be caught below.
    Seconds(6);
    EXPECT_EQ(reports, (Reports{{GetParam() == VideoEnd::Watched, "Placeholder"}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardedVideoTest,
                         ::testing::Values(VideoEnd::Watched, VideoEnd::ClosedEarly, VideoEnd::SceneLoaded), NameOf);

TEST_F(AdsTest, TheBannerIsAThinStripAcrossTheTopThatFollowsTheScenesUntilHidden) {
    PassLaunch();
    Open("Shop");
    ads->ShowBanner();
    ASSERT_TRUE(Showing("AdBanner/Strip"));
    EXPECT_EQ(Find::Require("AdBanner/Strip/Text").Require<Text>().text, "Ad space");
    Frames(1);

    // Full width at the very top, and no deeper than the 75 units the menus leave free.
    SceneObject& strip = Find::Require("AdBanner/Strip");
    // Two units from the left edge, the middle and two units from the right edge, all just below
    // the top of the screen.
    for (float x : {2.0f, 640.0f, 1278.0f}) EXPECT_EQ(PointerDispatch::Raycast({x, 718}), &strip) << x;
    // 76 units below the top, one more than the strip may cover.
    EXPECT_NE(PointerDispatch::Raycast({640, 720 - 76}), &strip);
    // A tap on the strip does not reach the game's button below it.
    TapAt(ScreenPointOf(home->gameObject()));
    EXPECT_EQ(home->taps, 0);

    // The scene is built anew, so home now points at a new button whose count is zero.
    Open("Shop");
    Frames(1);
    EXPECT_TRUE(Showing("AdBanner/Strip")) << "the next scene shows the banner again";

    ads->HideBanner();
    Frames(1);
    EXPECT_EQ(Find::Object("AdBanner"), nullptr);
    TapAt(ScreenPointOf(home->gameObject()));
    // With the strip gone, the tap at the same place reaches the button.
    EXPECT_EQ(home->taps, 1);
}

TEST_F(AdsTest, RemovingAdsDuringTheRunTakesTheBannerAway) {
    PassLaunch();
    Open("Shop");
    ads->ShowBanner();
    ASSERT_NE(ads->banner(), nullptr);
    // Nothing tells the ads object about the change; it has to notice the preference itself within
    // the next frame.
    Prefs::SetInt("RemoveAds", 1);
    Frames(1);
    EXPECT_EQ(Find::Object("AdBanner"), nullptr);
}

// Each parameter pairs a stored consent value with the log line it must lead to; -1 leaves the key
// absent.
class ConsentTest : public AdsTest, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(ConsentTest, IsRecordedWithEveryAd) {
    auto [consent, line] = GetParam();
    if (consent >= 0) Prefs::SetInt("UserConsent", consent);
    PassLaunch();
    Open("Shop");
    ads->ShowInterstitial();
    EXPECT_TRUE(Log::Captured(line));
}

// An absent answer and a stored 0 must give the same line, so a player who was never asked counts
// as not having agreed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentTest,
    ::testing::Values(std::pair{-1, "Ads: sample interstitial shown (non-personalised: no consent given)"},
                      std::pair{0, "Ads: sample interstitial shown (non-personalised: no consent given)"},
                      std::pair{1, "Ads: sample interstitial shown (personalised: the player agreed)"}));

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// The colour at a screen point, y up.
Color PixelAt(SDL_Surface* s, Vec2 screen) {
    // Surface rows run from the top down, so y is turned over: in a picture 720 high, screen y 700
    // is row 19.
    const int x = static_cast<int>(screen.x), y = s->h - 1 - static_cast<int>(screen.y);
    // Expects four bytes a pixel in the order red, green, blue, alpha, which is the format the
    // screenshots are converted to. Rows are stepped by pitch because they can be padded.
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

// The sample ads drawn over the shop, for looking at: the interstitial counting down over the
// banner, a rewarded video past its countdown, then the banner alone.
TEST_F(AdsTest, ScreenshotsOfTheSamplePanelsOverTheShop) {
    PassLaunch();
    Open("Shop");
    ads->ShowBanner();
    ads->ShowInterstitial();
    Frames(2);
    auto shoot = [&](const char* name) {
        const std::string path = ::testing::TempDir() + name;
        EXPECT_TRUE(SaveScreenshot(path));
        std::printf("drawn to %s\n", path.c_str());
        // The inner pointer frees the loaded picture once the conversion is done; the returned one
        // owns the converted copy. The callers check it for null before reading pixels.
        return std::unique_ptr<SDL_Surface, SurfaceDeleter>(SDL_ConvertSurfaceFormat(
            std::unique_ptr<SDL_Surface, SurfaceDeleter>(IMG_Load(path.c_str())).get(), SDL_PIXELFORMAT_RGBA32, 0));
    };
    auto interstitial = shoot("md_ad_interstitial.png");
    ASSERT_NE(interstitial, nullptr);
    // A blue ribbon above its title, a cream panel, and the shop around it dimmed.
    const Color ribbon = PixelAt(interstitial.get(), ScreenPointOf(Find::Require("AdPlaceholder/Panel/Header")) + Vec2{0, 30});
    EXPECT_GT(ribbon.b, ribbon.r + 0.3f);
    // Towards the panel's lower left, away from what is shown in its middle.
    const Color panel = PixelAt(interstitial.get(), ScreenPointOf(Find::Require(kPanel)) + Vec2{-330, -150});
    EXPECT_GT(panel.r, 0.85f);
    EXPECT_GT(panel.g, 0.8f);
    // Close to the left edge, beside the panel. The background there is tinted with the sky
    // colour, and the limit asks for at most 70 percent of that brightness.
    const Color outside = PixelAt(interstitial.get(), {20, 360});
    EXPECT_LT(outside.r + outside.g + outside.b, (palette::sky.r + palette::sky.g + palette::sky.b) * 0.7f);

    // The interstitial has to be closed first, since a second ad is refused while one is showing.
    Seconds(3);
    Tap(kCloseButton);
    ads->ShowRewardedVideo(Recorder());
    // 3.5 of 5 seconds: the countdown is over and the bar is 70 percent full, so a point left of
    // its middle is filled.
    Seconds(3.5);
    auto video = shoot("md_ad_rewarded.png");
    ASSERT_NE(video, nullptr);
    // The bar is filled in mint from its start.
    const Color bar = PixelAt(video.get(), ScreenPointOf(Find::Require("AdPlaceholder/Panel/Video/Bar")) + Vec2{-200, 0});
    EXPECT_GT(bar.g, bar.r + 0.2f);

    // 3.5 + 2 = 5.5 seconds, past the video's end.
    Seconds(2);  // the video ends and closes; the banner stays
    auto banner = shoot("md_ad_banner.png");
    ASSERT_NE(banner, nullptr);
    // 20 below the top edge, inside the strip and left of its middle. A sum above 2.7 out of 3
    // means nearly white.
    const Color strip = PixelAt(banner.get(), {400, 700});
    EXPECT_GT(strip.r + strip.g + strip.b, 2.7f);
}

}  // namespace
}  // namespace md::test
