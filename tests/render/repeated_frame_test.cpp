// SPDX-License-Identifier: MIT
// A window's frames drawn only where they changed hold, pixel for pixel, what the same frame drawn
// whole off-screen holds; a frame that repeats the last one is not drawn again.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "RenderFixture.h"
#include "engine/render/RepeatedFrameFilter.h"
#include "engine/render/WindowSurface.h"

namespace md::test {
namespace {

// Draws one scene, described by a Picture and a Textures, through a RepeatedFrameFilter on a
// hidden window and again through a fresh off-screen renderer, then compares the results byte for
// byte. Draw issues the calls for both, so the two sides can differ only in how the frame was
// made. The filter lives through a whole test and carries state from one frame to the next, while
// Whole starts from nothing on each call. Shown reads the window's own surface rather than the
// filter's ReadPixels, which tells whether a frame really reached the window.
constexpr int kW = 160, kH = 90;
const int kQuad[6] = {0, 1, 2, 0, 2, 3};

std::vector<Vertex> Quad(float x0, float y0, float x1, float y1, Color c = Color::White()) {
    return {{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
}

// What a frame shows; each case changes some of it between two frames.
struct Picture {
    float spriteX = 10;     // a stretched picture, outside any mask
    float spriteWidth = 37;
    float spriteAlpha = 1;  // its tint's alpha
    float maskedX = 70;     // a stretched picture inside a triangular mask (drawn into a layer)
    float maskTop = 80;     // the mask's apex
    float turned = 0;       // a turned square outside any mask, drawn as triangles
    bool extra = false;     // one more call at the end
    float sparks = 0;       // the phase of a batch of sparks over the stretched picture, some upright, some turned
};

// One call of small quads, each of its own place, size and turn.
void DrawSparks(Renderer& r, Texture* picture, float phase) {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < 8; ++i) {
        const float x = 14 + 5.5f * i + 4 * std::sin(phase + i), y = 18 + 2.5f * i + 3 * std::cos(phase * 2 + i);
        const float half = 2 + i % 3, turn = i % 2 ? phase + 0.3f * i : 0;
        const float c = std::cos(turn), s = std::sin(turn);
        const int base = static_cast<int>(vertices.size());
        for (Vertex v : Quad(-half, -half, half, half, Color(1, 0.9f, 0.4f, 0.75f))) {
            v.position = {x + v.position.x * c - v.position.y * s, y + v.position.x * s + v.position.y * c};
            vertices.push_back(v);
        }
        for (int k : kQuad) indices.push_back(base + k);
    }
    r.DrawTriangles(picture, vertices, indices);
}

struct Textures {
    std::shared_ptr<Texture> sky = MakeTexture(2, 2, [](int x, int y) { return Color(0.2f * x, 0.5f, 0.3f + 0.4f * y); });
    // Texels where x + y is a multiple of 3, such as (0, 0) and (1, 2), have alpha 0.5, so what
    // lies beneath the picture shows through and has to be right as well.
    std::shared_ptr<Texture> fruit =
        MakeTexture(5, 5, [](int x, int y) { return Color(x / 4.0f, y / 4.0f, 0.5f, (x + y) % 3 ? 1.0f : 0.5f); });
};

void Draw(Renderer& r, const Picture& p, Textures& t) {
    r.BeginFrame(Color(0.1f, 0.1f, 0.2f, 1));
    r.DrawTriangles(t.sky.get(), Quad(0, 0, kW, kH), kQuad);
    r.DrawTriangles(t.fruit.get(), Quad(p.spriteX, 10, p.spriteX + p.spriteWidth, 47, Color(1, 1, 1, p.spriteAlpha)), kQuad);
    const std::vector<Vertex> mask = {{{50, 5}, Color::White(), {0, 0}}, {{150, 5}, Color::White(), {1, 0}},
                                      {{100, p.maskTop}, Color::White(), {0.5f, 1}}};
    r.BeginMask(nullptr, mask, {});
    r.DrawTriangles(t.fruit.get(), Quad(p.maskedX, 15, p.maskedX + 43, 61, Color(1, 1, 1, 0.8f)), kQuad);
    r.EndMask();
    const float c = std::cos(p.turned), s = std::sin(p.turned);
    std::vector<Vertex> turned = Quad(-8, -8, 8, 8, Color(0.9f, 0.2f, 0.1f, 0.7f));
    for (Vertex& v : turned) v.position = {120 + v.position.x * c - v.position.y * s, 70 + v.position.x * s + v.position.y * c};
    r.DrawTriangles(nullptr, turned, kQuad);
    DrawSparks(r, t.fruit.get(), p.sparks);
    if (p.extra) r.DrawTriangles(nullptr, Quad(2, 2, 12, 12, Color(1, 1, 0, 1)), kQuad);
    r.EndFrame();
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    // The loop takes its extent from a alone, so a different size has to end the comparison first.
    if (a->w != b->w || a->h != b->h) return false;
    // Rows are compared one at a time, four bytes a pixel, because a pitch may be larger than the
    // visible row and the bytes beyond it are not part of the picture.
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

class RepeatedFrames : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        auto surface = WindowSurface::Create(window);
        ASSERT_NE(surface, nullptr);
        filter = std::make_unique<RepeatedFrameFilter>(std::move(surface));
        ASSERT_EQ(filter->width(), kW);
    }
    void TearDown() override {
        // The filter owns the surface made for the window, so it goes before the window does.
        filter.reset();
        // TearDown also runs after SetUp has skipped or failed, when there may be no window.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The frame drawn whole, off-screen.
    Frame Whole(const Picture& p) {
        auto offscreen = Renderer::Offscreen(kW, kH);
        Draw(*offscreen, p, textures);
        return Frame(offscreen->ReadPixels());
    }

    // What the window itself holds: colours, without alpha.
    Frame Shown() { return Frame(SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(window), SDL_PIXELFORMAT_RGBA32, 0)); }
    static Frame Opaque(Frame f) {
        // RGBA32 keeps its bytes in the order R, G, B, A, so the byte at offset 3 is the alpha.
        for (int y = 0; y < f.get()->h; ++y)
            for (int x = 0; x < f.get()->w; ++x) static_cast<uint8_t*>(f.get()->pixels)[y * f.get()->pitch + x * 4 + 3] = 255;
        return f;
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<RepeatedFrameFilter> filter;
    Textures textures;
};

TEST_F(RepeatedFrames, AFrameDrawnWhereItChangedMatchesTheFrameDrawnWhole) {
    struct Case {
        const char* what;
        std::function<void(Picture&, Textures&)> change;
    };
    const Case cases[] = {
        {"nothing", [](Picture&, Textures&) {}},
        {"a picture outside masks moves by a fraction of a pixel", [](Picture& p, Textures&) { p.spriteX += 3.4f; }},
        {"a picture outside masks moves by whole pixels", [](Picture& p, Textures&) { p.spriteX += 9; }},
        {"a picture is drawn narrower", [](Picture& p, Textures&) { p.spriteWidth -= 5; }},
        {"a picture fades", [](Picture& p, Textures&) { p.spriteAlpha = 0.6f; }},
        {"a picture inside a mask's layer moves", [](Picture& p, Textures&) { p.maskedX -= 6.7f; }},
        {"the mask changes shape", [](Picture& p, Textures&) { p.maskTop = 60; }},
        {"a turned square turns", [](Picture& p, Textures&) { p.turned = 0.4f; }},
        {"a call is added", [](Picture& p, Textures&) { p.extra = true; }},
        {"sparks over a picture move and turn", [](Picture& p, Textures&) { p.sparks = 0.35f; }},
        {"a picture moves under sparks that move too", [](Picture& p, Textures&) { p.spriteX += 4.3f, p.sparks = 1.1f; }},
        {"a picture moves across the mask's layer while the picture inside it moves",
         [](Picture& p, Textures&) { p.spriteX = 52.6f, p.maskedX -= 2.2f; }},
        {"a turned square turns as the mask's layer grows over it", [](Picture& p, Textures&) { p.turned = 1.2f, p.maskTop = 88; }},
        {"a picture moves within the whole pixels it lands on", [](Picture& p, Textures&) { p.spriteX += 0.2f; }},
        {"a picture's pixels change",
         [](Picture&, Textures& t) {
             SDL_Surface* s = t.fruit->surface();
             static_cast<uint8_t*>(s->pixels)[0] ^= 0xff;
             t.fruit->Changed(0, 0, 1, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        textures = Textures{};
        Picture p;
        filter->ShowNextFrame();
        Draw(*filter, p, textures);
        ASSERT_TRUE(SamePixels(Frame(filter->ReadPixels()).get(), Whole(p).get()));
        c.change(p, textures);
        Draw(*filter, p, textures);
        EXPECT_TRUE(SamePixels(Frame(filter->ReadPixels()).get(), Whole(p).get()));
    }
}

// An upright picture is drawn on whole pixels: moved by less than takes it to others, or faded by
// less than a step of its colour's bytes, it shows the same, and the frame is not shown again.
TEST_F(RepeatedFrames, APictureThatLandsOnTheSamePixelsDoesNotShowTheFrameAgain) {
    Picture p;
    Draw(*filter, p, textures);
    SDL_Surface* window = SDL_GetWindowSurface(this->window);
    ASSERT_NE(window, nullptr);
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 255, 0, 255));
    const Frame scribbled = Shown();
    p.spriteX += 0.3f, p.spriteWidth -= 0.2f, p.spriteAlpha -= 0.0004f;
    Draw(*filter, p, textures);
    EXPECT_TRUE(SamePixels(Shown().get(), scribbled.get()));
    EXPECT_TRUE(SamePixels(Frame(filter->ReadPixels()).get(), Whole(p).get()));
    p.spriteX += 0.6f;  // now over the next pixel
    Draw(*filter, p, textures);
    EXPECT_FALSE(SamePixels(Shown().get(), scribbled.get()));
    EXPECT_TRUE(SamePixels(Frame(filter->ReadPixels()).get(), Whole(p).get()));
}

TEST_F(RepeatedFrames, AFrameThatRepeatsTheLastIsNotDrawnAgainUnlessTheWindowLostItsPicture) {
    Picture p;
    Draw(*filter, p, textures);
    EXPECT_TRUE(SamePixels(Shown().get(), Opaque(Whole(p)).get()));
    // The window's pixels scribbled over behind the game's back: only a frame that is shown paints over them.
    SDL_Surface* window = SDL_GetWindowSurface(this->window);
    ASSERT_NE(window, nullptr);
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 255, 0, 255));
    const Frame scribbled = Shown();
    Draw(*filter, p, textures);
    // The scribble survives whole, so the repeated frame put nothing into the window, yet
    // ReadPixels below still gives the proper picture.
    EXPECT_TRUE(SamePixels(Shown().get(), scribbled.get()));
    EXPECT_TRUE(SamePixels(Frame(filter->ReadPixels()).get(), Whole(p).get()));
    filter->ShowNextFrame();
    Draw(*filter, p, textures);
    EXPECT_TRUE(SamePixels(Shown().get(), Opaque(Whole(p)).get()));
}

}  // namespace
}  // namespace md::test
