// SPDX-License-Identifier: MIT
// The shared mini-game canvas template as a scene uses it: every object the menu manager and the
// mini-game manager look up, the animators they steer, buttons a child can hit, and a screenshot
// of the pause popup over a game.

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include <unistd.h>

#include "engine/anim/AnimController.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/Palette.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/menu/MenuTest.h"

namespace md::test {
namespace {

// Builds the shared mini-game canvas and checks its objects by path, since the managers find their
// parts by name and position and not by type. OpenFromSceneJson makes it the way a scene file
// would, and most tests start there; the screenshot test places the template over a few sprites
// instead. CurtainTest repeats the build at several window sizes, which must be set before the
// scene opens. Checks inside loops name the object they failed on, so one run can report several
// faults in the template.
class CanvasTemplateTest : public MenuTest {
protected:
    // The canvas as a scene file writes it: the template, an override, and the scene's own child.
    void OpenFromSceneJson() {
        DefineScene("MiniGameTest", [] {
            EnsurePersistentObjects();
            MainCamera();
            ObjectBuilder builder(*SceneFiles::Current(), "MiniGameTest (test)");
            // Paths under "override" start below the template's root, so they lack the leading
            // "Canvas/" that the lookups in the tests use. The override changes a text deep in the
            // template, and "children" adds an object the template does not have.
            nlohmann::json canvas = {
                {"template", "MiniGameCanvas"},
                {"override", {{"PopUps/PopUpTutorial/AnimationHolder/Body/HeaderHolder/TextHeader",
                               {{"components", {{{"type", "Text"}, {"text", "Catch the fruit"}}}}}}}},
                {"children", {{{"name", "GameHud"}}}}};
            // With no parent, the canvas becomes a root of the active scene, which is what lets
            // the tests find it under "Canvas/...". Finish is called once the whole tree stands.
            SceneObject& o = builder.Build(canvas, nullptr, &SceneManager::GetActiveScene(), builder.Context());
            builder.Finish({&o});
        });
        Open("MiniGameTest");
    }
};

TEST_F(CanvasTemplateTest, HoldsEveryObjectTheManagersLookFor) {
    OpenFromSceneJson();
    const char* paths[] = {
        "Canvas/PopUps/PopUpPause",
        "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader",
        "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage",
        "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader",
        "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ContentHolder/TextBG/TextDialog",
        "Canvas/PopUps/TapScreenToStart",
        "Canvas/PopUps/PopUpTutorial/AnimationHolder/Body/ButtonsHolder/ButtonClose",
        "Canvas/PopUps/PopUpGameOverPortrait/AnimationHolder/Body/BodyContent/CoinsFinalSlot/CoinsFinalSlotText",
        "Canvas/PopUps/PopUpGameOverPortrait/AnimationHolder/Body/BodyContent/WatchVideoHolder",
        "Canvas/PopUpNoInapp",
        "Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText",
        "Canvas/MenuButtons/Toggle/ButtonMenu",
        "Canvas/GameLoadingHolderInMiniGames/AnimationHolder",
    };
    // EXPECT and not ASSERT, so that one run lists every path that cannot be found.
    for (const char* p : paths) EXPECT_NE(Find::Object(p), nullptr) << p;
    // Proves that the override reached the text inside the template and did not create an object
    // beside it.
    EXPECT_EQ(Object("Canvas/PopUps/PopUpTutorial/AnimationHolder/Body/HeaderHolder/TextHeader").Require<Text>().text,
              "Catch the fruit");
    // Here the position counts as well as the name: the second child of MenuButtons must be the
    // one that holds ButtonMenu. Putting another child before it would break this even with every
    // path intact.
    EXPECT_EQ(&Object("Canvas/MenuButtons").transform().GetChild(1).Require("ButtonMenu").gameObject(),
              &Object("Canvas/MenuButtons/Toggle/ButtonMenu"));
    EXPECT_EQ(Object("Canvas/MenuButtons/Toggle/ButtonMenu").transform().childCount(), 2);
}

TEST_F(CanvasTemplateTest, TheSharedOverlaysStayInFrontOfTheScenesOwnChildren) {
    OpenFromSceneJson();
    // A later sibling is drawn in front, so each overlay needs a higher index than GameHud.
    // Children simply appended after the template's own would cover the pause button and the
    // popups.
    auto index = [](const char* path) { return Object(path).transform().siblingIndex(); };
    for (const char* overlay : {"Canvas/ButtonPause", "Canvas/MenuButtons", "Canvas/WinHolder", "Canvas/PopUps",
                                "Canvas/GameLoadingHolderInMiniGames"})
        EXPECT_GT(index(overlay), index("Canvas/GameHud")) << overlay;
}

TEST_F(CanvasTemplateTest, EveryPopupIsAnAnimatedPanelAndTheNamedStatesExist) {
    OpenFromSceneJson();
    for (auto& popup : Object("Canvas/PopUps").transform().children()) {
        EXPECT_NE(popup->GetComponent<Menu>(), nullptr) << popup->name();
        Animator* a = popup->GetComponent<Animator>();
        // A popup without an animator ends the test here, before the next line would use the null
        // pointer.
        ASSERT_NE(a, nullptr) << popup->name();
        EXPECT_TRUE(a->HasParameter("IsOpen")) << popup->name();
        // The tap prompt gets by with one child; the other popups need at least two.
        EXPECT_GE(popup->transform().childCount(), popup->name() == "TapScreenToStart" ? 1 : 2) << popup->name();
    }
    // States are addressed by name, so a renamed one is noticed only when it is played. The
    // manager's tests expect the same names, for instance LoadingGameplayDeparting on a first
    // visit and LoadingGameplayArriving on the way out.
    const std::pair<const char*, std::vector<const char*>> states[] = {
        {"Canvas/PopUps/PopUpTutorial", {"Open", "MainMenuClosed"}},
        {"Canvas/PopUpNoInapp", {"Open", "MainMenuClosed"}},
        {"Canvas/MenuButtons", {"MenuButtonsOpen"}},
        {"Canvas/GameLoadingHolderInMiniGames/AnimationHolder", {"LoadingGameplayDeparting", "LoadingGameplayArriving"}},
    };
    for (auto& [path, names] : states)
        for (const char* s : names) EXPECT_TRUE(AnimatorOf(path).HasState(s)) << path << " " << s;
    EXPECT_TRUE(AnimatorOf("Canvas/MenuButtons").HasParameter("OpenMenu"));
    EXPECT_TRUE(AnimatorOf("Canvas/MenuButtons").HasParameter("CloseMenu"));
}

struct WindowCase {
    int width, height;
};

class CurtainTest : public CanvasTemplateTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    void TearDown() override {
        // The window size is shared by all tests, so it is put back before the base class takes
        // the scene down; otherwise the last size would carry over into the next test.
        Screen::Reset();
        CanvasTemplateTest::TearDown();
    }
    // The left and right screen edges of a picture, in pixels.
    static std::pair<float, float> ScreenSpan(std::string_view path) {
        // Two opposite corners of the local rectangle are taken through the canvas into screen
        // pixels, so anchors, scale and the animation's current offset all count. A mirrored
        // picture would give its corners in reverse, hence the min and max at the end.
        Transform& t = Object(path).transform();
        const Canvas* canvas = CanvasOf(t);
        const auto toCanvas = LocalToCanvas(t);
        const float a = canvas->CanvasToScreen(toCanvas.MultiplyPoint(Vec3(t.rectMin())).xy()).x;
        const float b = canvas->CanvasToScreen(toCanvas.MultiplyPoint(Vec3(t.rectMin() + t.rectSize())).xy()).x;
        return {std::min(a, b), std::max(a, b)};
    }
};

// Wide windows too (up to four times as wide as high): once open, the curtains leave the pause and
// menu buttons free.
TEST_P(CurtainTest, OpenCurtainsLeaveTheWholeWindowFree) {
    // The size comes before the scene opens, so the canvas and the curtains are laid out for this
    // window from the start.
    Screen::SetSize(GetParam().width, GetParam().height);
    OpenFromSceneJson();
    Seconds(1.2f);
    // The left curtain's right edge must be at 0 or beyond the left border, and the right
    // curtain's left edge at the width or beyond it: 1280 or more in a 1280x720 window.
    EXPECT_LE(ScreenSpan("Canvas/GameLoadingHolderInMiniGames/AnimationHolder/CurtainLeft").second, 0);
    EXPECT_GE(ScreenSpan("Canvas/GameLoadingHolderInMiniGames/AnimationHolder/CurtainRight").first, GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(Windows, CurtainTest,
                         ::testing::Values(WindowCase{1280, 720}, WindowCase{1024, 768}, WindowCase{1920, 800},
                                           WindowCase{2560, 1080}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

TEST_F(CanvasTemplateTest, TheWinScreenStartsHiddenWithOnlyTheFirstStarLit) {
    OpenFromSceneJson();
    EXPECT_FALSE(Active("Canvas/WinHolder"));
    auto& menus = Menus();
    for (int star = 1; star <= 3; ++star) {
        SceneObject& s = Object("Canvas/WinHolder/AnimationHolder/Stars/Star" + std::to_string(star));
        // Children 1 and 2 are the pictures that light a star, so both must be on for the first
        // star and off for the other two. The same comparison covers both cases.
        for (int child : {1, 2}) EXPECT_EQ(s.transform().GetChild(child).gameObject().Require<Image>().enabled(), star == 1);
    }
    // The menu manager's references must lead to the very objects of the template, hence addresses
    // are compared and not names.
    EXPECT_EQ(menus.star2.get(), &Object("Canvas/WinHolder/AnimationHolder/Stars/Star2"));
    EXPECT_EQ(menus.star3.get(), &Object("Canvas/WinHolder/AnimationHolder/Stars/Star3"));
    EXPECT_EQ(menus.pausePopUp.get(), &Object("Canvas/PopUps/PopUpPause"));
}

TEST_F(CanvasTemplateTest, EveryButtonIsBigEnoughForASmallFinger) {
    OpenFromSceneJson();
    Find::ForEachObject([](SceneObject& o) {
        // Buttons without a rectangle have no size to measure and are passed over.
        if (!o.GetComponent<Button>() || !o.transform().hasRect()) return;
        // The size is the rectangle's own, in canvas units and before any scale, so 64 is not a
        // count of screen pixels.
        Vec2 size = o.transform().rectSize();
        EXPECT_GE(size.x, 64) << o.path();
        EXPECT_GE(size.y, 64) << o.path();
    });
    // The gate's number pad too.
    Menus().openad("https://www.example.com/");
    for (auto& key : Object("Canvas/ParentalGate/Panel/Keys").transform().children()) {
        EXPECT_GE(key->transform().rectSize().x, 64) << key->name();
        EXPECT_GE(key->transform().rectSize().y, 64) << key->name();
    }
}

TEST_F(CanvasTemplateTest, EveryPictureAndLabelHasWhatItNeeds) {
    OpenFromSceneJson();
    // Called before the walk so that the parental gate's pictures and labels are checked along
    // with the canvas.
    Menus().openad("https://www.example.com/");
    Find::ForEachObject([](SceneObject& o) {
        // A picture that is wholly transparent may go without a sprite, since nothing of it is
        // seen.
        if (Image* image = o.GetComponent<Image>(); image && image->color->a > 0) {
            EXPECT_TRUE(image->sprite) << o.path();
        }
        if (Text* text = o.GetComponent<Text>()) {
            EXPECT_GE(text->fontSize, 28) << o.path();
        }
    });
}

// Average brightness (0..255) of a square around a screen point of a saved frame.
double Brightness(SDL_Surface* s, int cx, int cy, int r) {
    // The conversion fixes four bytes a pixel in the order red, green, blue, alpha, whatever
    // format the file was loaded in; the reading below depends on it. The converted copy belongs
    // to this function and is freed before it returns.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    double sum = 0;
    int n = 0;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            // Screen points count up from the bottom while a surface's rows count down from the
            // top, so in a picture 720 high y = 40 is row 679. Rows may be padded, so the step is
            // the pitch and not width times 4. There is no bounds check: the centre must lie at
            // least r pixels inside the picture.
            const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + (rgba->h - 1 - y) * rgba->pitch + x * 4;
            sum += (p[0] + p[1] + p[2]) / 3.0;
            n++;
        }
    SDL_FreeSurface(rgba);
    return sum / n;
}

TEST_F(CanvasTemplateTest, ScreenshotOfTheGameWithThePausePopupOpen) {
    WorldRenderer::Install();
    DefineScene("MiniGameTest", [] {
        EnsurePersistentObjects();
        MainCamera().Require<Camera>().backgroundColor = *PaletteColor("sky");
        // A little market stall behind the canvas, so the dimmed game shows through.
        auto sprite = [](const char* name, Vec3 pos, float scale, int order) {
            // The order decides what covers what: shelf 0, fruit 1, basket 2.
            SceneObject& o = SceneObject::Create(name);
            o.transform().SetLocalPosition(pos);
            o.transform().SetLocalScale({scale, scale, 1});
            auto& r = o.AddComponent<SpriteRenderer>();
            r.sprite = SpriteLibrary::Find(name);
            r.sortingOrder = order;
        };
        sprite("shelf", {0, -1.5f, 0}, 5.0f, 0);
        sprite("apple", {-3, -0.6f, 0}, 1.2f, 1);
        sprite("banana", {-1, -0.6f, 0}, 1.2f, 1);
        sprite("watermelon", {1, -0.6f, 0}, 1.2f, 1);
        sprite("grapes", {3, -0.6f, 0}, 1.2f, 1);
        sprite("basket", {5.5f, -3.5f, 0}, 2.0f, 2);
        FromTemplate("MiniGameCanvas");
    });
    Open("MiniGameTest");
    Seconds(1.0f);  // the curtain opens
    // A folder of this run's own, so that test runs side by side never read each other's half-written pictures.
    const std::string dir = std::filesystem::temp_directory_path() / ("marketday-screens-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Taken before the pause as the measure for the second picture, so the dimming is judged
    // against the same scene.
    ASSERT_TRUE(SaveScreenshot(dir + "/minigame-playing.png"));
    Menus().PauseGame();
    Seconds(0.6f);  // the popup opens on real time while the game stands still
    const std::string shot = dir + "/minigame-paused.png";
    ASSERT_TRUE(SaveScreenshot(shot));
    std::printf("screenshots in %s\n", dir.c_str());

    SDL_Surface* paused = IMG_Load(shot.c_str());
    ASSERT_NE(paused, nullptr) << shot;
    SDL_Surface* before = IMG_Load((dir + "/minigame-playing.png").c_str());
    ASSERT_NE(before, nullptr);
    // The corners darken behind the popup; its panel in the middle is bright.
    EXPECT_LT(Brightness(paused, 40, 40, 10), Brightness(before, 40, 40, 10) * 0.75);
    // The panel has a brightness of its own, so it is held to a fixed value, while the corner
    // depends on the scene and is compared with the earlier picture: a corner of 200 must fall
    // below 150.
    EXPECT_GT(Brightness(paused, 640, 300, 12), 180);
    SDL_FreeSurface(paused);
    SDL_FreeSurface(before);
}

}  // namespace
}  // namespace md::test
