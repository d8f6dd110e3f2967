// SPDX-License-Identifier: MIT
// The engine's pictures: the picture library with the emoji and drawn pictures registered with
// it, the engine's own shapes, the atlas pages, textures, named colours and text.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "engine/render/Atlas.h"
#include "engine/render/EmojiFont.h"
#include "engine/render/Fonts.h"
#include "engine/render/Palette.h"
#include "engine/render/Raster.h"
#include "engine/render/ScaledCopy.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/render/SpritePixels.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

// The library's picture of that name, painted; the library keeps it for the whole run.
const SpriteFrame& Picture(std::string_view name) {
    // Stands in for an unknown name, so that the caller can go on after the failed expectation. It
    // is static because the function returns a reference to it.
    static const SpriteFrame kNone;
    SpriteRef sprite = SpriteLibrary::Find(name);
    EXPECT_NE(sprite, nullptr) << name;
    return sprite ? sprite->frame() : kNone;
}

// --- the library ---

// A few emoji, registered here as a game would: the engine itself names none.
void RegisterTestEmoji() {
    static constexpr std::pair<std::string_view, char32_t> kEmoji[] = {
        {"apple", 0x1F34E}, {"broccoli", 0x1F966}, {"droplet", 0x1F4A7}, {"banana", 0x1F34C}, {"grapes", 0x1F347}, {"star", 0x2B50},
    };
    for (const auto& [name, codepoint] : kEmoji) RegisterEmoji(name, codepoint);
}

// Paints a 16 by 16 picture that is white all over, as the coverage is 1 at every point. It sets
// no borders, which tells it apart from the engine's sliced panel.
DrawnPicture Square() {
    raster::Raster r(16, 16);
    r.Paint([](Vec2) { return 1.0f; }, Color::White());
    return {r.ToSurface()};
}

// Gives the same pixels as Square but is another function, so registering it under a name Square
// holds counts as a second painter, not as a repeat.
DrawnPicture OtherSquare() { return Square(); }

// Only CountedSquare raises this, so it shows whether a step has painted the picture or just
// handled its name.
int squaresPainted = 0;

DrawnPicture CountedSquare() {
    ++squaresPainted;
    return Square();
}

class SpriteLibraryTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Running it again does no harm, because a name
    // registered again with the same code point is no fault.
    static void SetUpTestSuite() { RegisterTestEmoji(); }
    // The log is reset before capturing starts, so that a test which expects an empty capture is
    // not failed by what an earlier one logged.
    void SetUp() override {
        Log::ResetForTests();
        Log::StartCapture();
    }
    void TearDown() override { Log::ResetForTests(); }
};

TEST_F(SpriteLibraryTest, FindsByExactNameOnly) {
    EXPECT_EQ(SpriteLibrary::Find("apple")->name(), "apple");
    EXPECT_EQ(SpriteLibrary::Find("Apple"), nullptr);
    EXPECT_EQ(SpriteLibrary::Find("no_such_picture"), nullptr);
    EXPECT_FALSE(SpriteLibrary::Has(""));
    const auto names = SpriteLibrary::Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Compared with both lists as they are now and not with a fixed number, because other tests
    // register more pictures and the order of tests may change.
    EXPECT_EQ(names.size(), EmojiPictures().size() + Shapes::Names().size());
}

// The count of paintings is read after each step: registering, listing and finding must leave it
// at 0, and the first call of frame() brings it to 1.
TEST_F(SpriteLibraryTest, PicturesRegisteredAfterItsFirstUseArePaintedWhenFirstShown) {
    ASSERT_NE(SpriteLibrary::Find("panel"), nullptr);  // the library is in use already
    Shapes::Register("test_square", CountedSquare);
    RegisterEmoji("test_lemon", 0x1F34B);
    EXPECT_EQ(squaresPainted, 0);  // registering paints nothing
    const auto names = SpriteLibrary::Names();
    EXPECT_TRUE(std::count(names.begin(), names.end(), "test_square"));
    EXPECT_EQ(squaresPainted, 0);  // neither does listing
    const SpriteRef square = SpriteLibrary::Find("test_square");
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(SpriteLibrary::Find("test_square"), square);  // the same sprite each time
    EXPECT_EQ(squaresPainted, 0);                           // nor does finding it
    EXPECT_FALSE(square->painted());
    EXPECT_EQ(square->frame().textureRect.width, 16);  // drawing or measuring it does, once
    // A second call must hand back the picture already painted; painting again would make the
    // count 2.
    square->frame();
    EXPECT_EQ(squaresPainted, 1);
    EXPECT_EQ(SpriteLibrary::Find("test_lemon")->frame().textureRect.width, EmojiFont::kCellPixels);
}

// The first registration of a name wins. A repeat with the same painter or code point is silent,
// while a different one is logged and leaves the first in place.
TEST_F(SpriteLibraryTest, ANameIsRegisteredOnce) {
    Shapes::Register("test_once", Square);
    Shapes::Register("test_once", Square);  // the same painter again is no fault
    RegisterEmoji("apple", 0x1F34E);
    EXPECT_TRUE(Log::TakeCaptured().empty());

    struct Case {
        const char* what;
        void (*registerAgain)();
        const char* logged;
    };
    const Case cases[] = {
        {"an engine shape", [] { Shapes::Register("panel", OtherSquare); }, "The drawn picture \"panel\" is registered twice"},
        {"a game's shape", [] { Shapes::Register("test_once", OtherSquare); }, "The drawn picture \"test_once\" is registered twice"},
        {"an emoji", [] { RegisterEmoji("apple", 0x1F34F); }, "The emoji picture \"apple\" is registered twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Announced before the call that logs it, so that the error counts as expected.
        ExpectLoggedError(c.logged);
        c.registerAgain();
        EXPECT_TRUE(Log::CapturedContaining("registered twice"));
        // Empties the capture, so that the next case cannot pass on the message of this one.
        Log::TakeCaptured();
    }
    // Borders show which painter was kept: the engine's panel is sliced, while OtherSquare sets no
    // borders.
    EXPECT_EQ(SpriteLibrary::Find("panel")->frame().sliced(), true);  // the engine's panel stays
    const auto& emoji = EmojiPictures();
    EXPECT_EQ(std::count_if(emoji.begin(), emoji.end(), [](const EmojiPicture& p) { return p.name == "apple"; }), 1);
    // The rejected registration asked for 0x1F34F, so finding 0x1F34E shows that the entry was
    // neither replaced nor changed.
    EXPECT_EQ(std::find_if(emoji.begin(), emoji.end(), [](const EmojiPicture& p) { return p.name == "apple"; })->value, 0x1F34E);
}

TEST_F(SpriteLibraryTest, EverySpriteLiesInsideItsTextureWithBordersInsideItsRectangle) {
    // The names include whatever other tests have registered so far, and asking for each frame
    // paints those not painted yet, so a new picture is checked here without being listed.
    for (const std::string& name : SpriteLibrary::Names()) {
        SCOPED_TRACE(name);
        const SpriteFrame& s = SpriteLibrary::Find(name)->frame();
        ASSERT_NE(s.texture, nullptr);
        const Rect& r = s.textureRect;
        EXPECT_GT(r.width, 0);
        EXPECT_GT(r.height, 0);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        // Equality is allowed, as a rectangle may end exactly at the edge of its texture.
        EXPECT_LE(r.x + r.width, s.texture->width());
        EXPECT_LE(r.y + r.height, s.texture->height());
        EXPECT_GE(std::min({s.borderLeft, s.borderRight, s.borderTop, s.borderBottom}), 0);
        // Strictly less, so at least one column is left between the borders to stretch: a width of
        // 10 may have borders of 4 and 5, but not 5 and 5. The rows follow the same rule.
        EXPECT_LT(s.borderLeft + s.borderRight, r.width);
        EXPECT_LT(s.borderTop + s.borderBottom, r.height);
        EXPECT_GE(s.pivot.x, 0);
        EXPECT_LE(s.pivot.x, 1);
        EXPECT_GE(s.pivot.y, 0);
        EXPECT_LE(s.pivot.y, 1);
    }
}

TEST_F(SpriteLibraryTest, StretchableShapesHaveNineSliceBorders) {
    for (std::string_view name : {"panel", "popup", "button", "bar_bg", "bar_fill"})
        EXPECT_TRUE(Picture(name).sliced()) << name;
    EXPECT_FALSE(Picture("apple").sliced());
}

TEST_F(SpriteLibraryTest, EmojiPicturesAreSquareCellsAboutOneAndAQuarterUnitsWide) {
    const SpriteFrame& apple = Picture("apple");
    EXPECT_EQ(apple.textureRect.width, EmojiFont::kCellPixels);
    EXPECT_EQ(apple.textureRect.height, EmojiFont::kCellPixels);
    const Bounds b = apple.bounds();
    EXPECT_FLOAT_EQ(b.center.x, 0);
    EXPECT_FLOAT_EQ(b.center.y, 0);
    EXPECT_FLOAT_EQ(b.size().x, 1.28f);
    EXPECT_FLOAT_EQ(b.size().y, 1.28f);
}

TEST_F(SpriteLibraryTest, EmojiPicturesKeepTheirColours) {
    // Channels in the right order and no greyscale fallback.
    struct Case {
        std::string_view name;
        bool (*looksRight)(const ColourSummary&);
    };
    // Each test compares mean channels with a margin. With red and blue swapped the apple and the
    // droplet would fail, and a grey picture, whose channels are equal, would fail every case.
    const Case cases[] = {
        {"apple", [](const ColourSummary& c) { return c.r > c.g + 60 && c.r > c.b + 60; }},
        {"broccoli", [](const ColourSummary& c) { return c.g > c.r + 20 && c.g > c.b + 20; }},
        {"droplet", [](const ColourSummary& c) { return c.b > c.r + 60; }},
        {"banana", [](const ColourSummary& c) { return c.r > c.b + 80 && c.g > c.b + 80; }},
        {"grapes", [](const ColourSummary& c) { return c.r > c.g + 20 && c.b > c.g + 20; }},
    };
    for (const Case& c : cases) {
        // Summarise leaves out pixels with an alpha below 200, so the clear ground and the soft
        // edges do not pull the mean.
        const ColourSummary s = Summarise(Picture(c.name));
        EXPECT_TRUE(c.looksRight(s)) << c.name << " mean colour " << s.r << ", " << s.g << ", " << s.b;
    }
}

TEST_F(SpriteLibraryTest, SoftEdgesKeepTheirColourAtLowAlpha) {
    // The font hands over premultiplied pixels; left that way, every soft edge would turn dark.
    const SpriteFrame& star = Picture("star");
    double brightest = 0;
    int edges = 0;
    for (int y = 0; y < star.textureRect.height; ++y)
        for (int x = 0; x < star.textureRect.width; ++x) {
            Rgba p = SpritePixel(star, x, y);
            // Keeps only the soft edge: clear pixels have no colour to judge, and those above half
            // alpha would hide a darkened edge.
            if (p.a == 0 || p.a > 128) continue;
            brightest += std::max({p.r, p.g, p.b});
            ++edges;
        }
    // Makes sure that edge pixels were found at all, and keeps the division below from dividing by
    // zero.
    ASSERT_GT(edges, 0);
    // In premultiplied pixels no channel is larger than the alpha, which is at most 128 here, so
    // their mean could never pass 180. Only colours with the alpha divided out again can.
    EXPECT_GT(brightest / edges, 180);
}

TEST_F(SpriteLibraryTest, TextureRectanglesCountRowsFromTheBottom) {
    // The sky gradient is darker at its top than at its bottom.
    const SpriteFrame& sky = Picture("gradient_vertical");
    // SpritePixel counts up from the lowest row, so the top row is height - 1. If a rectangle were
    // taken to count from the top, the two samples would swap and the comparison would fail.
    const int top = int(sky.textureRect.height) - 1;
    EXPECT_LT(SpritePixel(sky, 2, top).r + 40, SpritePixel(sky, 2, 0).r);
}

// These shapes get their colour from a tint, so a hue of their own would shift it and a dark grey
// would dull it. Hence nearly equal channels and a mean above 150.
TEST_F(SpriteLibraryTest, TintedShapesAreGrey) {
    for (std::string_view name : {"panel", "button", "button_round", "star_shape", "checkmark", "bar_fill", "white"}) {
        const ColourSummary s = Summarise(Picture(name));
        EXPECT_NEAR(s.r, s.g, 2) << name;
        EXPECT_NEAR(s.g, s.b, 2) << name;
        EXPECT_GT(s.r, 150) << name;
    }
}

// --- the raster ---

// A disc large enough for whole tiles to lie inside and outside it, and a bevel of grey by distance.
float Disc(Vec2 p) { return raster::Circle(p, {50, 45}, 33.3f); }
// The grey is 1 for any distance of 0 or more, 0.5 at -2.5, and 0 from -5 down.
float Bevel(float distance) { return Clamp01(1.0f + distance / 5.0f); }
constexpr float kBlur = 6;

TEST(Raster, EveryPixelOfAShapeIsCoveredAsItsOwnDistanceSays) {
    // Each pixel is checked against its coverage worked out on its own.
    constexpr int kSize = 96;
    // The coverage function gives the alpha expected at a distance. The flag says whether the grey
    // follows Bevel or is plain white.
    struct Case {
        const char* what;
        void (*paint)(raster::Raster&);
        float (*coverage)(float distance);
        bool bevelled;
    };
    const Case cases[] = {
        {"hard edge", [](raster::Raster& r) { r.Fill(Disc, Color::White()); }, [](float d) { return raster::Fill(d); }, false},
        {"soft edge", [](raster::Raster& r) { r.Soft(Disc, kBlur, Color::White()); }, [](float d) { return raster::Soft(d, kBlur); },
         false},
        {"shaded by distance", [](raster::Raster& r) { r.Fill(Disc, [](Vec2, float d) { return raster::Grey(Bevel(d)); }); },
         [](float d) { return raster::Fill(d); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        raster::Raster r(kSize, kSize);
        c.paint(r);
        const SurfacePtr s = r.ToSurface();
        // Wrong pixels are counted and reported once, as an expectation for each could print 9216
        // failures (96 by 96).
        int wrong = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Distances are taken at the middle of a pixel, so pixel (0, 0) is measured at
                // (0.5, 0.5). Measuring at its corner would shift the whole edge by half a pixel.
                const float d = Disc({x + 0.5f, y + 0.5f});
                const long alpha = std::lround(c.coverage(d) * 255.0f);
                // A pixel without coverage must keep no colour either. Elsewhere the grey is
                // expected in full, not multiplied by the alpha.
                const long grey = alpha == 0 ? 0 : std::lround((c.bevelled ? Bevel(d) : 1.0f) * 255.0f);
                const Rgba p = SurfacePixel(s.get(), x, y);
                // The alpha has to match exactly, while the grey may be one step off through
                // rounding.
                wrong += std::abs(p.a - alpha) > 0 || std::abs(p.r - grey) > 1;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(EmojiFont, AMissingFontDrawsNothingAndSaysWhy) {
    // The constructor does not throw for a missing file: it keeps the reason in error(), and the
    // object can still be asked for glyphs and answers that it has none.
    EmojiFont font("/nonexistent/NoEmoji.ttf");
    EXPECT_NE(font.error().find("/nonexistent/NoEmoji.ttf"), std::string::npos) << font.error();
    EXPECT_FALSE(font.Provides(0x1F34E));
    EXPECT_EQ(font.Draw(0x1F34E), nullptr);
}

TEST(EmojiFont, DrawsOnlyGlyphsItHas) {
    EmojiFont font;
    ASSERT_TRUE(font.error().empty()) << font.error();
    SurfacePtr apple = font.Draw(0x1F34E);
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->w, EmojiFont::kCellPixels);
    EXPECT_EQ(apple->h, EmojiFont::kCellPixels);
    // The letter q is 0x71, so this is 0x10071. A lookup that kept only the low 16 bits would
    // search for the letter q instead.
    EXPECT_FALSE(font.Provides(U'q' + 0x10000));  // an unassigned code point
    EXPECT_EQ(font.Draw(U'q' + 0x10000), nullptr);
}

// --- packing ---

SurfacePtr TwoBandPicture(int w, int h, uint32_t topRgba, uint32_t bottomRgba) {
    SurfacePtr s = MakeRgbaSurface(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // For an odd height h / 2 rounds down, so the middle row belongs to the bottom band.
            const uint32_t c = y < h / 2 ? topRgba : bottomRgba;  // rows run down
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
            // The colour is packed as 0xRRGGBBAA and written byte by byte, which gives RGBA order
            // in memory on any machine: 0x11223344 has red 0x11 and alpha 0x44.
            p[0] = uint8_t(c >> 24);
            p[1] = uint8_t(c >> 16);
            p[2] = uint8_t(c >> 8);
            p[3] = uint8_t(c);
        }
    return s;
}

// True if the rectangles are at least `gap` apart along one axis, which is enough to keep them
// from touching. With x 0 and width 6, a neighbour at x 8 just passes for a gap of 2.
bool Apart(const Rect& a, const Rect& b, float gap) {
    return a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x || a.y + a.height + gap <= b.y ||
           b.y + b.height + gap <= a.y;
}

TEST(AtlasPages, PacksPicturesApartWithLowerLeftRectangles) {
    // Pages of 64 pixels, with 2 pixels of padding on each side of a picture.
    AtlasPages atlas("test", 64, 2);
    // The borders are given as left, bottom, right, top, which is the order the checks below read
    // them in.
    std::optional<SpriteFrame> a = atlas.Add("red_over_blue", *TwoBandPicture(6, 8, 0xFF0000FF, 0x0000FFFF), 50, {1, 2, 3, 1}, {0.25f, 0.75f});
    std::optional<SpriteFrame> b = atlas.Add("green_over_white", *TwoBandPicture(10, 4, 0x00FF00FF, 0xFFFFFFFF), 100);
    ASSERT_TRUE(a && b);
    // Both pictures must share a page, or the test of their distance at the end would say nothing.
    EXPECT_EQ(a->texture, b->texture);
    EXPECT_EQ(a->textureRect.width, 6);
    EXPECT_EQ(a->textureRect.height, 8);
    EXPECT_EQ(a->pixelsPerUnit, 50);
    EXPECT_EQ(a->pivot, Vec2(0.25f, 0.75f));
    EXPECT_EQ(a->borderLeft, 1);
    EXPECT_EQ(a->borderBottom, 2);
    EXPECT_EQ(a->borderRight, 3);
    EXPECT_EQ(a->borderTop, 1);
    // Bottom row blue, top row red, counted from the rectangle's lower left.
    EXPECT_EQ(SpritePixel(*a, 0, 0).b, 255);
    EXPECT_EQ(SpritePixel(*a, 5, 7).r, 255);
    EXPECT_EQ(SpritePixel(*b, 9, 0).g, 255);
    // Red tells the two bands apart: it is 0 in the green top band and 255 in the white bottom
    // one.
    EXPECT_EQ(SpritePixel(*b, 0, 3).r, 0);
    EXPECT_TRUE(Apart(a->textureRect, b->textureRect, 2));
}

TEST(AtlasPages, StartsShelvesAndPagesAsTheyFillAndNeverMovesAPicture) {
    AtlasPages atlas("test", 32, 1);
    std::vector<std::optional<SpriteFrame>> sprites;
    for (int i = 0; i < 7; ++i) sprites.push_back(atlas.Add("p" + std::to_string(i), *TwoBandPicture(12, 12, 0xFF0000FF, 0x00FF00FF), 100));
    // Two 14-pixel slots to a shelf and two shelves to a 32-pixel page: four per page.
    EXPECT_EQ(atlas.pageCount(), 2u);
    // Seven pictures put four on the first page and three on the second, so 0 to 3 are compared
    // with picture 0, and 4 to 6 with picture 4.
    for (size_t i = 0; i < sprites.size(); ++i) {
        ASSERT_TRUE(sprites[i]);
        EXPECT_EQ(sprites[i]->texture, sprites[i < 4 ? 0 : 4]->texture) << i;
        EXPECT_EQ(SpritePixel(*sprites[i], 3, 11).r, 255) << i;  // still its own picture
        // Only pictures on the same page are compared, since rectangles on different pages may
        // well be equal.
        for (size_t j = 0; j < i; ++j)
            if (sprites[j]->texture == sprites[i]->texture) {
                EXPECT_TRUE(Apart(sprites[i]->textureRect, sprites[j]->textureRect, 2)) << i << " and " << j;
            }
    }
    // At 40 pixels wide this cannot fit even an empty page of 32. It must be refused with an error
    // and an empty result, not cut or given a larger page.
    ExpectLoggedError("picture \"huge\" (40x4) does not fit a 32-pixel page");
    EXPECT_FALSE(atlas.Add("huge", *TwoBandPicture(40, 4, 0, 0), 100));
}

TEST(AtlasPages, RepeatsEdgePixelsIntoThePadding) {
    // So that filtered sampling at the edge of a stretched picture stays that picture's colour.
    AtlasPages atlas("test", 64, 2);
    // All eight channel values differ, so a check also catches a wrong channel or the wrong band.
    // Rows 0 and 1 from the bottom hold 0x55667788, rows 2 and 3 hold 0x11223344.
    const std::optional<SpriteFrame> sprite = atlas.Add("solid", *TwoBandPicture(4, 4, 0x11223344, 0x55667788), 100);
    ASSERT_TRUE(sprite);
    const SpriteFrame& s = *sprite;
    // Column -1 is the padding left of the bottom row, and row -2 in the next check is the
    // outermost padding below. Both must repeat the bottom colour, alpha included.
    EXPECT_EQ(SpritePixel(s, -1, 0).r, 0x55);
    EXPECT_EQ(SpritePixel(s, 0, -2).a, 0x88);
    // The picture ends at column 3 and row 3, so column 5 here and row 5 in the next check are the
    // outermost padding to the right and above, where the top colour is repeated.
    EXPECT_EQ(SpritePixel(s, 5, 3).g, 0x22);
    EXPECT_EQ(SpritePixel(s, 2, 5).b, 0x33);
}

// A white disc on clear texels, magnified as a stretched picture is, over white: its rim fades into
// the white around it. Clear texels left black would mix black into every pixel of the rim.
TEST(AtlasPages, MagnifiedSoftEdgesShowNoDarkRim) {
    AtlasPages atlas("test", 64, 2);
    SurfacePtr disc = MakeRgbaSurface(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The distance from the middle of the texel to the middle of the picture at (4, 4).
            const float d = std::hypot(x + 0.5f - 4, y + 0.5f - 4);
            uint8_t* p = static_cast<uint8_t*>(disc->pixels) + y * disc->pitch + 4 * x;
            // Opaque up to 2 pixels from the middle and clear from 3 on. At 2.5 the alpha is 0.5 *
            // 255, stored as 127.
            p[3] = uint8_t(std::clamp(3.0f - d, 0.0f, 1.0f) * 255);
            // Clear texels are left black on purpose, as it is for the atlas to give them the
            // colour of the rim.
            if (p[3] != 0) p[0] = p[1] = p[2] = 255;
        }
    const std::optional<SpriteFrame> sprite = atlas.Add("disc", *disc, 100);
    ASSERT_TRUE(sprite);
    // A clear texel beside the disc takes its colour and stays clear; one far from it is untouched.
    EXPECT_EQ(SpritePixel(*sprite, 0, 4).r, 255);
    // This texel is about 3.5 from the middle, so it is clear, but its neighbour at about 2.5 is
    // partly covered and lends it white. The corner is about 4.9 away and the texels around it are
    // clear too, so it stays black.
    EXPECT_EQ(SpritePixel(*sprite, 0, 4).a, 0);
    EXPECT_EQ(SpritePixel(*sprite, 0, 0).r, 0);

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    // On an opaque white ground, white of any alpha stays white, so a darker pixel can only come
    // from dark colour mixed in from clear texels.
    SDL_FillRect(target, nullptr, 0xFFFFFFFFu);
    const Rect& r = sprite->textureRect;
    // The rectangle counts rows from the bottom and the surface from the top. On a page of 64, a
    // rectangle at y 2 with height 8 starts at surface row 54.
    const int top = sprite->texture->height() - int(r.y) - int(r.height);
    // Eight texels are spread over 64 pixels, so most samples fall between texels, where the
    // colours of clear and covered ones mix.
    ScaledCopy().Draw(FillTargetOf(target, nullptr), {sprite->texture->surface(), {int(r.x), top, 8, 8}, {0, 0, 64, 64}});
    int darkest = 255;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The pitch is in bytes, so it is divided by 4 to step in pixels. In this format the
            // shifts by 16, 8 and 0 give red, green and blue.
            const uint32_t c = static_cast<const uint32_t*>(target->pixels)[y * target->pitch / 4 + x];
            darkest = std::min({darkest, int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)});
        }
    SDL_FreeSurface(target);
    // Two steps below full white are allowed for rounding in the filter and the blend.
    EXPECT_GE(darkest, 253);
}

// --- textures ---

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The software renderer draws into this surface, so the tests need no window and can read
        // the result directly.
        target_ = MakeRgbaSurface(16, 16);
        renderer_ = SDL_CreateSoftwareRenderer(target_.get());
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // Must come before the renderer is destroyed: SDL frees a renderer's textures along with
        // it, and a Texture that still held its copy would be left with a dead pointer.
        Texture::ForgetRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    SurfacePtr target_;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(TextureTest, UploadsOncePerRendererWithAlphaBlending) {
    // The surface is released to the texture, which owns it from here on.
    Texture texture(MakeRgbaSurface(8, 4).release(), "pic");
    EXPECT_EQ(texture.width(), 8);
    EXPECT_EQ(texture.height(), 4);
    SDL_Texture* gpu = texture.GpuTexture(renderer_);
    ASSERT_NE(gpu, nullptr);
    // The same pointer again means the pixels were not uploaded a second time.
    EXPECT_EQ(texture.GpuTexture(renderer_), gpu);
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(gpu, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(texture.GpuTexture(nullptr), nullptr);
}

TEST_F(TextureTest, PixelsDrawnLaterReachACopyMadeEarlier) {
    // Atlas pages gain pictures after a renderer has its copy.
    Texture texture(MakeRgbaSurface(8, 4).release(), "page");
    // Makes the renderer's copy before the pixels change. Without this call the first upload would
    // already hold the red pixel, and the test would pass without any update.
    ASSERT_NE(texture.GpuTexture(renderer_), nullptr);
    uint8_t* pixel = static_cast<uint8_t*>(texture.surface()->pixels) + 1 * texture.surface()->pitch + 4 * 2;
    pixel[0] = 255;  // opaque red at column 2, row 1
    pixel[3] = 255;
    // Column, row, width and height of the part that changed: the single pixel written above.
    texture.Changed(2, 1, 1, 1);
    const SDL_Rect whole{0, 0, 8, 4};
    // Drawn at its own size from the corner, so each texture pixel lands on the target pixel with
    // the same column and row.
    SDL_RenderCopy(renderer_, texture.GpuTexture(renderer_), nullptr, &whole);
    // SDL queues drawing commands, so they have to be carried out before the target's pixels are
    // read.
    SDL_RenderFlush(renderer_);
    const Rgba drawn = SurfacePixel(target_.get(), 2, 1);
    EXPECT_EQ(drawn.r, 255);
    EXPECT_EQ(drawn.a, 255);
    EXPECT_EQ(SurfacePixel(target_.get(), 3, 1).a, 0);
}

TEST_F(TextureTest, KeepsOneCopyForEachRenderer) {
    Texture texture(MakeRgbaSurface(8, 4).release());
    SurfacePtr otherTarget = MakeRgbaSurface(16, 16);
    SDL_Renderer* other = SDL_CreateSoftwareRenderer(otherTarget.get());
    ASSERT_NE(other, nullptr);
    SDL_Texture* mine = texture.GpuTexture(renderer_);
    SDL_Texture* theirs = texture.GpuTexture(other);
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(texture.GpuTexture(renderer_), mine);
    // The other renderer goes first; the texture must neither keep nor free its copy later.
    Texture::ForgetRenderer(other);
    // This frees the copy made for that renderer, which is why the texture had to forget it first.
    SDL_DestroyRenderer(other);
    EXPECT_EQ(texture.GpuTexture(renderer_), mine);
}

TEST(Texture, TurnsOtherSurfaceFormatsIntoRgba32) {
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    // The value reads as alpha 0xFF, red 0x10, green 0x20, blue 0x30. The checks below read bytes
    // in RGBA order, so they hold only if the channels were moved and not just relabelled.
    SDL_FillRect(argb, nullptr, 0xFF102030);
    Texture texture(argb);
    ASSERT_NE(texture.surface(), nullptr);
    EXPECT_EQ(texture.surface()->format->format, SDL_PIXELFORMAT_RGBA32);
    const Rgba p = SurfacePixel(texture.surface(), 1, 1);
    EXPECT_EQ(p.r, 0x10);
    EXPECT_EQ(p.b, 0x30);
    EXPECT_EQ(p.a, 0xFF);
}

// --- named colours ---

TEST(Palette, NamesTheRegisteredColoursExactly) {
    // This test has no fixture, so it resets the log itself before and after.
    Log::ResetForTests();
    Log::StartCapture();
    RegisterPaletteColor("test_teal", Color::Hex(0x20B2AA));
    RegisterPaletteColor("test_teal", Color::Hex(0x20B2AA));
    EXPECT_TRUE(Log::TakeCaptured().empty());
    EXPECT_EQ(PaletteColor("test_teal"), Color::Hex(0x20B2AA));
    EXPECT_EQ(PaletteColor("Test_teal"), std::nullopt);
    EXPECT_EQ(PaletteColor("mauve"), std::nullopt);
    ExpectLoggedError("The palette colour \"test_teal\" is registered twice");
    RegisterPaletteColor("test_teal", Color::Hex(0xFF0000));
    EXPECT_TRUE(Log::CapturedContaining("registered twice"));
    // The first colour stays after the refused registration.
    EXPECT_EQ(PaletteColor("test_teal"), Color::Hex(0x20B2AA));
    Log::ResetForTests();
}

// --- text ---

constexpr int kSize = 32;

// The width of the text when lines break only at its newlines, which is what a limit of 0 means.
// Other tests use it to measure single lines.
int Width(const std::string& text) { return MeasureText(text, kSize, false, 0).width; }

TEST(Text, BreaksLinesAtNewlines) {
    EXPECT_EQ(WrapText("one\ntwo", kSize, false, 0), (std::vector<std::string>{"one", "two"}));
    // An empty line is kept, and a newline at the end opens one more empty line, so two letters
    // give four lines.
    EXPECT_EQ(WrapText("a\n\nb\n", kSize, false, 0), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(WrapText("Congratulations!\r\nYou got all the items", kSize, true, 0),
              (std::vector<std::string>{"Congratulations!", "You got all the items"}));
}

TEST(Text, WrapsLongLinesBetweenWords) {
    const std::string text = "The shopping list counts down every item you put in the basket";
    const auto lines = WrapText(text, kSize, false, 260);
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(Width(line), 260) << line;
        EXPECT_NE(line.front(), ' ');
        // Lines are joined with the one space that each break took out, so the result equals the
        // text only if no word was lost, repeated or split.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
    // Greedy: the next word would not have fitted on the line before.
    const std::string firstWordOfSecond = lines[1].substr(0, lines[1].find(' '));
    EXPECT_GT(Width(lines[0] + " " + firstWordOfSecond), 260);
}

TEST(Text, SplitsAWordWiderThanTheLine) {
    const std::string word = "Supercalifragilistic";
    // The word has no space to break at, so it is cut between letters. The pieces are joined with
    // nothing between them, which also shows that no hyphen was added.
    const auto lines = WrapText(word, kSize, false, 80);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(Width(line), 80) << line;
        joined += line;
    }
    EXPECT_EQ(joined, word);
    // Letters of more than one byte stay whole.
    for (const std::string& line : WrapText("ÄÖÜÄÖÜÄÖÜÄÖÜ", kSize, false, 50)) EXPECT_EQ(line.size() % 2, 0u) << line;
}

// The first or last column that holds a pixel above half alpha in the rows from rowFrom up to, but
// not including, rowTo. If there is none it gives the surface width or -1, so a leftmost result
// below the width means that something was drawn.
int OpaqueExtent(const SDL_Surface* s, int rowFrom, int rowTo, bool leftmost) {
    int best = leftmost ? s->w : -1;
    for (int y = rowFrom; y < rowTo; ++y)
        for (int x = 0; x < s->w; ++x)
            if (SurfacePixel(s, x, y).a > 128) best = leftmost ? std::min(best, x) : std::max(best, x);
    return best;
}

TEST(Text, RasterisesEachLineOneLineHeightApart) {
    SDL_Surface* s = RasterizeText("Market\nDay", kSize, true, Color::Hex(0x3D2C57), 0, TextAlign::Left);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_RGBA32);
    const int lineHeight = Fonts::LineHeight(kSize, true);
    EXPECT_GE(s->h, 2 * lineHeight - 4);
    EXPECT_LE(s->h, 2 * lineHeight + 8);
    const TextSize measured = MeasureText("Market\nDay", kSize, true, 0);
    // Measuring must give exactly the size that drawing produces, as layout relies on the measure
    // alone.
    EXPECT_EQ(s->w, measured.width);
    EXPECT_EQ(s->h, measured.height);
    // Letters in both lines, drawn in the colour asked for.
    EXPECT_LT(OpaqueExtent(s, 0, lineHeight / 2 + 4, true), s->w);
    // The rows from one line height down belong to the second line, so finding ink there shows
    // that it was drawn below the first.
    EXPECT_LT(OpaqueExtent(s, lineHeight, s->h, true), s->w);
    bool coloured = false;
    // The break below leaves only the inner loop, so the flag is tested here to stop after the
    // first opaque pixel.
    for (int y = 0; y < s->h && !coloured; ++y)
        for (int x = 0; x < s->w; ++x) {
            Rgba p = SurfacePixel(s, x, y);
            if (p.a == 255) {
                coloured = true;
                EXPECT_NEAR(p.r, 0x3D, 1);
                EXPECT_NEAR(p.g, 0x2C, 1);
                EXPECT_NEAR(p.b, 0x57, 1);
                break;
            }
        }
    EXPECT_TRUE(coloured);
    SDL_FreeSurface(s);
}

TEST(Text, AlignsShortLinesWithinTheWidest) {
    struct Case {
        TextAlign align;
        int shortLeft(int surfaceWidth, int shortWidth) const {
            return align == TextAlign::Left ? 0 : align == TextAlign::Center ? (surfaceWidth - shortWidth) / 2 : surfaceWidth - shortWidth;
        }
    };
    const int shortWidth = Width("Hi");
    for (Case c : {Case{TextAlign::Left}, Case{TextAlign::Center}, Case{TextAlign::Right}}) {
        SDL_Surface* s = RasterizeText("Hi\nHello there", kSize, false, Color::White(), 0, c.align);
        ASSERT_NE(s, nullptr);
        const int lineHeight = Fonts::LineHeight(kSize, false);
        // Looks only at the rows of the first line, because the longer second line starts at the
        // left edge whatever the alignment.
        const int left = OpaqueExtent(s, 0, lineHeight, true);
        // The ink of a letter starts a little after the place where the letter is set, so a few
        // pixels are allowed.
        EXPECT_NEAR(left, c.shortLeft(s->w, shortWidth), 4) << int(c.align);
        SDL_FreeSurface(s);
    }
}

TEST(Text, OutlineAndShadowGrowTheSurface) {
    const TextSize plain = MeasureText("Play", kSize, true, 0);
    TextEffects fx;
    fx.outlinePx = 3;
    fx.outlineColor = Color::Hex(0x3D2C57);
    fx.shadowOffsetX = 2;
    fx.shadowOffsetY = 4;
    SDL_Surface* s = RasterizeText("Play", kSize, true, Color::White(), 0, TextAlign::Center, fx);
    ASSERT_NE(s, nullptr);
    // The outline adds 3 pixels on each side, and the shadow adds its offset once: 6 + 2 in width,
    // 6 + 4 in height.
    EXPECT_EQ(s->w, plain.width + 6 + 2);
    EXPECT_EQ(s->h, plain.height + 6 + 4);
    // White letters with dark rims.
    int white = 0, rim = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Rgba p = SurfacePixel(s, x, y);
            // Leaves out the blended edges, so that only solid letter and rim pixels are counted.
            if (p.a < 250) continue;
            if (p.r > 240 && p.g > 240) ++white;
            if (p.r < 80 && p.b < 110) ++rim;
        }
    EXPECT_GT(white, 50);
    EXPECT_GT(rim, 50);
    SDL_FreeSurface(s);
}

TEST(Text, NothingToDrawGivesNoSurface) {
    EXPECT_EQ(RasterizeText("", kSize, false, Color::White(), 0, TextAlign::Left), nullptr);
    // Spaces and a newline do make lines, but none with ink, so the result is null just as for an
    // empty text, and callers must be ready for that.
    EXPECT_EQ(RasterizeText(" \n ", kSize, false, Color::White(), 100, TextAlign::Left), nullptr);
    EXPECT_EQ(MeasureText("", kSize, false, 0).width, 0);
}

}  // namespace
}  // namespace md::test
