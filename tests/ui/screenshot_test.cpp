// SPDX-License-Identifier: MIT
#include <SDL.h>

#include <memory>

#include "UiFixture.h"
#include "engine/render/Frame.h"
#include "engine/render/EmojiFont.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace md::test {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

struct Rgb {
    int r, g, b;
};

// The pixel at a point given relative to the screen's centre, y up.
Rgb PixelAt(SDL_Surface* s, Vec2 fromCentre) {
    const int x = int(640 + fromCentre.x), y = int(360 + fromCentre.y);
    const auto* p = static_cast<const uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

// The colours of the picture, chosen for it.
constexpr Color kSky = Color::Hex(0xC4EBFF), kCream = Color::Hex(0xFFF5DE), kBerry = Color::Hex(0xD93A7E),
                kGreen = Color::Hex(0x4CC25A), kGrey = Color::Hex(0xC9CCD8), kYellow = Color::Hex(0xFFD43B),
                kRed = Color::Hex(0xF0474F), kGrass = Color::Hex(0x7BCB45), kBlue = Color::Hex(0x2F80ED);

// The fruit of the masked strip, registered as a game would.
constexpr std::pair<const char*, char32_t> kFruit[] = {{"apple", 0x1F34E},      {"banana", 0x1F34C},
                                                       {"grapes", 0x1F347},     {"strawberry", 0x1F353},
                                                       {"watermelon", 0x1F349}, {"pineapple", 0x1F34D},
                                                       {"cherries", 0x1F352}};

bool Near(Rgb a, Color e) {
    auto off = [](int v, float f) { return std::abs(v - int(f * 255 + 0.5f)) > 4; };
    return !off(a.r, e.r) && !off(a.g, e.g) && !off(a.b, e.b);
}

class ScreenshotTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        renderer = Renderer::Offscreen(1280, 720);
        ASSERT_NE(renderer, nullptr);
        FrameDrawer::SetRenderer(renderer.get());
        for (const auto& [name, codepoint] : kFruit) RegisterEmoji(name, codepoint);
        MakeCamera().backgroundColor = kSky;
        canvas = &MakeCanvas();
    }
    void TearDown() override {
        FrameDrawer::SetRenderer(nullptr);
        UiTest::TearDown();
    }
    Image& Picture(const char* name, SceneObject& parent, Vec2 at, Vec2 size, const char* sprite, Color color) {
        Image& i = *MakePicture(name, parent, at, size).GetComponent<Image>();
        if (sprite) i.sprite = SpriteLibrary::Find(sprite);
        i.color = color;
        return i;
    }
    Text& Label(SceneObject& parent, Vec2 at, Vec2 size, const char* text, int fontSize) {
        Text& t = MakeRect("Text", parent, at, size).AddComponent<Text>();
        t.text = text;
        t.fontSize = fontSize;
        return t;
    }

    std::unique_ptr<Renderer> renderer;
    SceneObject* canvas = nullptr;
};

// A popup with a wrapped message and a button, a progress bar, a star, a pie, a masked strip of
// fruit with a round window masked inside it.
TEST_F(ScreenshotTest, WidgetsLookFinished) {
    Image& panel = Picture("Panel", *canvas, {-300, 40}, {520, 440}, "panel", kCream);
    panel.imageType = Image::Type::Sliced;
    Text& title = Label(panel.gameObject(), {0, 160}, {460, 70}, "Shopping list", 48);
    title.bold = true;
    title.alignment = Alignment::MiddleCenter;
    title.color = Color::White();
    title.outlineWidth = 3;
    title.outlineColor = kBerry;
    Text& body = Label(panel.gameObject(), {0, 20}, {440, 190},
                       "Find three apples, two bananas and a teddy bear\nfor the picnic in the park!", 30);
    body.alignment = Alignment::UpperCenter;
    Image& play = Picture("Play", panel.gameObject(), {0, -150}, {240, 90}, "button", kGreen);
    play.imageType = Image::Type::Sliced;
    play.gameObject().AddComponent<Button>();
    Text& playLabel = Label(play.gameObject(), {0, 4}, {240, 90}, "Play", 40);
    playLabel.bold = true;
    playLabel.alignment = Alignment::MiddleCenter;
    playLabel.color = Color::White();
    playLabel.shadowDistance = {2, -3};

    Image& barBack = Picture("Bar", *canvas, {300, 250}, {480, 56}, "bar_bg", kGrey);
    barBack.imageType = Image::Type::Sliced;
    Image& barFill = Picture("Fill", barBack.gameObject(), {0, 0}, {468, 44}, "bar_fill", kYellow);
    barFill.imageType = Image::Type::Filled;
    barFill.fillAmount = 0.6f;

    Picture("Star", *canvas, {180, 60}, {220, 220}, "star_shape", kYellow);
    Image& pie = Picture("Pie", *canvas, {430, 60}, {200, 200}, "circle", kRed);
    pie.imageType = Image::Type::Filled;
    pie.fillMethod = Image::FillMethod::Radial360;
    pie.fillOrigin = Image::FillOrigin::Top;
    pie.fillAmount = 0.25f;

    Image& window = Picture("Window", *canvas, {300, -220}, {480, 160}, "panel", Color::White());
    window.imageType = Image::Type::Sliced;
    window.gameObject().AddComponent<Mask>().showMaskGraphic = false;
    Picture("Strip", window.gameObject(), {0, 0}, {900, 160}, nullptr, kGrass);
    for (int i = 0; i < 7; ++i)
        Picture(kFruit[i].first, window.gameObject(), {-390.0f + i * 130, 0}, {120, 120}, kFruit[i].first, Color::White());
    // A round porthole masked inside the window: only where both shapes cover shows its red.
    Image& porthole = Picture("Porthole", window.gameObject(), {200, 40}, {120, 120}, "circle", Color::White());
    porthole.gameObject().AddComponent<Mask>().showMaskGraphic = false;
    Picture("Red", porthole.gameObject(), {0, 0}, {300, 300}, nullptr, kRed);
    Picture("Faded", *canvas, {-300, -290}, {200, 60}, "button", kBlue).gameObject().AddComponent<CanvasGroup>().alpha =
        0.4f;

    Frames();
    FrameDrawer::DrawFrame();
    std::unique_ptr<SDL_Surface, SurfaceDeleter> shot(renderer->ReadPixels());
    ASSERT_NE(shot, nullptr);
    const std::string path = ::testing::TempDir() + "md_ui_widgets.png";
    ASSERT_TRUE(renderer->SavePng(path));
    std::printf("widgets drawn to %s\n", path.c_str());

    // The pie's quarter fills the upper right only.
    EXPECT_TRUE(Near(PixelAt(shot.get(), {430 + 40, 60 + 40}), kRed));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {430 - 50, 60 + 50}), kSky));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {430 + 50, 60 - 50}), kSky));
    // The bar shows 60 % of its fill from the left: yellow there, the grey track beyond.
    auto yellow = [](Rgb p) { return p.r > 180 && p.g > 140 && p.b < 120; };
    EXPECT_TRUE(yellow(PixelAt(shot.get(), {300 - 150, 250})));
    EXPECT_FALSE(yellow(PixelAt(shot.get(), {300 + 100, 250})));
    // The strip inside the window shows; past the window's edge it is cut off.
    EXPECT_TRUE(Near(PixelAt(shot.get(), {300 - 175, -220 + 70}), kGrass));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {300 - 300, -220}), kSky));
    // Nested masks intersect.
    EXPECT_TRUE(Near(PixelAt(shot.get(), {500, -180}), kRed));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {550, -180}), kSky));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {500, -132}), kSky));
    EXPECT_FALSE(Near(PixelAt(shot.get(), {445, -235}), kRed));
    // The body text left dark letters on the cream panel, inside its rectangle.
    int dark = 0;
    for (int y = -35; y < 155; y += 5)
        for (int x = -520; x < -80; ++x) {
            const Rgb p = PixelAt(shot.get(), {float(x), float(y)});
            if (p.r + p.g + p.b < 300) ++dark;
        }
    EXPECT_GT(dark, 500);
    // The faded group lets the sky through.
    const Rgb faded = PixelAt(shot.get(), {-300, -290});
    EXPECT_GT(faded.r, int(kBlue.r * 255) + 30);
}

}  // namespace
}  // namespace md::test
