// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/MaskShape.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

const Color kBackground = Color::Black();
const Color kPaint{0.0f, 1.0f, 0.0f, 1.0f};

// A rectangle of screen pixels (y up) as triangles with texture coordinates 0..1 over it.
struct Box {
    float x0, y0, x1, y1;
    std::vector<Vertex> Vertices(Color c = Color::White()) const {
        return {{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
    }
};
const int kQuad[6] = {0, 1, 2, 0, 2, 3};

class SurfaceTest : public RenderTest {
protected:
    void Fill(Box b, Color c, Texture* texture = nullptr) { renderer->DrawTriangles(texture, b.Vertices(c), kQuad); }
    void FillScreen(Color c) { Fill({0, 0, kWidth, kHeight}, c); }
    void BeginBoxMask(Box b, Texture* picture = nullptr) { renderer->BeginMask(picture, b.Vertices(), kQuad); }
};

TEST_F(SurfaceTest, PositionsCountFromTheLowerLeft) {
    renderer->BeginFrame(Color(1, 0, 0, 1));
    Fill({0, 0, 40, 30}, kPaint);
    renderer->EndFrame();
    Frame f = Read();
    ASSERT_EQ(f->w, kWidth);
    EXPECT_EQ(PixelAt(f.get(), 5, 5), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(f.get(), 5, 60), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(f.get(), 50, 5), (Rgba{255, 0, 0, 255}));
}

TEST_F(SurfaceTest, TextureCoordinatesStartAtTheBottomAndAreClampedIntoRange) {
    // Left half red, right half blue; bottom rows darker than the top ones.
    auto tex = MakeTexture(8, 8, [](int x, int y) { return x < 4 ? Color(y < 4 ? 0.5f : 1.0f, 0, 0) : Color(0, 0, 1); });
    renderer->BeginFrame(kBackground);
    Fill({0, 0, 80, 90}, Color::White(), tex.get());
    // Coordinates far outside 0..1 would make SDL refuse the call: clamped, u = 3 reads the right edge.
    std::vector<Vertex> outside = Box{80, 0, 160, 90}.Vertices();
    for (Vertex& v : outside) v.uv = {3.0f, v.uv.y * 4 - 2};
    renderer->DrawTriangles(tex.get(), outside, kQuad);
    renderer->EndFrame();
    Frame f = Read();
    EXPECT_TRUE(Near(PixelAt(f.get(), 5, 5), {128, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(f.get(), 5, 85), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(f.get(), 75, 45), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(f.get(), 120, 45), {0, 0, 255, 255}));
}

// A picture scaled or moved far beyond any screen is drawn squeezed to the drawable range, never
// converted to whole pixels out of range; one beyond it on every side still covers the frame.
TEST_F(SurfaceTest, PositionsFarBeyondTheScreenAreClampedBeforeAnyConversion) {
    auto tex = MakeTexture(4, 4, [](int, int) { return Color(0, 1, 0); });
    for (Texture* texture : {static_cast<Texture*>(nullptr), tex.get()}) {
        SCOPED_TRACE(texture ? "a picture" : "a plain colour");
        for (float far : {3e9f, 1e12f, 1e30f}) {
            SCOPED_TRACE(far);
            renderer->BeginFrame(kBackground);
            Fill({-far, -far, far, far}, Color::White(), texture);  // every side off the screen
            Fill({far, 0, far * 2, 10}, Color::White(), texture);   // wholly off to the right
            renderer->EndFrame();
            Frame f = Read();
            EXPECT_TRUE(Near(PixelAt(f.get(), 5, 5), {texture ? uint8_t(0) : uint8_t(255), 255, texture ? uint8_t(0) : uint8_t(255), 255}));
        }
    }
}

TEST_F(SurfaceTest, VertexColoursTintAndBlendOverWhatIsBelow) {
    renderer->BeginFrame(Color(1, 0, 0, 1));
    Fill({0, 0, 160, 90}, Color(0, 1, 0, 0.5f));
    renderer->EndFrame();
    EXPECT_TRUE(Near(PixelAt(Read().get(), 80, 45), {128, 128, 0, 255}));
}

TEST_F(SurfaceTest, OwnDrawingAndSdlsLandInTheOrderAsked) {
    // Pictures are queued and drawn later, in bands on a larger frame; a plain rectangle (SDL's
    // fill) and a masked layer (drawn by SDL) come between them and must keep their place.
    renderer.reset();  // FrameDrawer still points at the fixture's renderer: only this test draws
    renderer = Renderer::Offscreen(320, 180);
    ASSERT_NE(renderer, nullptr);
    auto solid = [](Color c) { return MakeTexture(4, 4, [c](int, int) { return c; }); };
    auto red = solid(Color(1, 0, 0)), blue = solid(Color(0, 0, 1)), nearlyOpaque = solid(Color(1, 1, 1, 254.0f / 255));
    renderer->BeginFrame(kBackground);
    Fill({0, 0, 320, 180}, Color::White(), red.get());
    Fill({0, 0, 160, 180}, kPaint);  // SDL's own fill
    Fill({0, 0, 80, 180}, Color::White(), blue.get());
    BeginBoxMask({0, 120, 320, 180}, nearlyOpaque.get());
    Fill({0, 0, 320, 180}, Color::White(), red.get());  // into the layer, by SDL
    renderer->EndMask();
    Fill({240, 0, 320, 180}, Color::White(), blue.get());
    renderer->EndFrame();
    Frame f = Read();
    EXPECT_TRUE(Near(PixelAt(f.get(), 40, 60), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(f.get(), 120, 60), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(f.get(), 200, 60), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(f.get(), 280, 60), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(f.get(), 120, 150), {255, 0, 0, 255}));  // the layer over the fill
    EXPECT_TRUE(Near(PixelAt(f.get(), 280, 150), {0, 0, 255, 255}));  // drawn after the layer
}

// The two kinds of mask: an opaque rectangle clips; a picture with any transparency (here alpha
// 254, nearly opaque) goes through a layer and the mask's coverage.
enum class MaskKind { Clip, Layer };

struct NestCase {
    const char* name;
    MaskKind outer, inner;
};

TEST_F(SurfaceTest, NestedMasksKeepOnlyTheirIntersection) {
    auto almostOpaque = MakeTexture(4, 4, [](int, int) { return Color(1, 1, 1, 254.0f / 255); });
    const NestCase cases[] = {{"clip in clip", MaskKind::Clip, MaskKind::Clip},
                              {"layer in clip", MaskKind::Clip, MaskKind::Layer},
                              {"clip in layer", MaskKind::Layer, MaskKind::Clip},
                              {"layer in layer", MaskKind::Layer, MaskKind::Layer}};
    for (const NestCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto picture = [&](MaskKind k) { return k == MaskKind::Layer ? almostOpaque.get() : nullptr; };
        renderer->BeginFrame(kBackground);
        BeginBoxMask({0, 0, 100, 90}, picture(c.outer));
        BeginBoxMask({60, 30, 160, 90}, picture(c.inner));
        FillScreen(kPaint);
        renderer->EndMask();
        renderer->EndMask();
        renderer->EndFrame();
        Frame f = Read();
        // SDL's software blending rounds a little at each of the two layers.
        EXPECT_TRUE(Near(PixelAt(f.get(), 80, 60), {0, 255, 0, 255}, 5)) << "inside both";
        EXPECT_TRUE(Near(PixelAt(f.get(), 30, 60), {0, 0, 0, 255})) << "outer only";
        EXPECT_TRUE(Near(PixelAt(f.get(), 130, 60), {0, 0, 0, 255})) << "inner only";
        EXPECT_TRUE(Near(PixelAt(f.get(), 80, 10), {0, 0, 0, 255})) << "below the inner";
    }
}

TEST_F(SurfaceTest, AShapedMaskKeepsWhatItsTrianglesCover) {
    renderer->BeginFrame(kBackground);
    const std::vector<Vertex> triangle = {{{0, 0}, Color::White(), {}}, {{160, 0}, Color::White(), {}}, {{0, 90}, Color::White(), {}}};
    renderer->BeginMask(nullptr, triangle, {});
    FillScreen(kPaint);
    renderer->EndMask();
    renderer->EndFrame();
    Frame f = Read();
    EXPECT_EQ(PixelAt(f.get(), 20, 20), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(f.get(), 140, 80), (Rgba{0, 0, 0, 255}));
}

TEST_F(SurfaceTest, TheMaskPicturesAlphaIsItsCoverage) {
    // Left half of the mask picture transparent, right half at half coverage.
    auto picture = MakeTexture(16, 16, [](int x, int) { return Color(1, 1, 1, x < 8 ? 0.0f : 0.5f); });
    renderer->BeginFrame(Color(1, 0, 0, 1));
    BeginBoxMask({0, 0, 160, 90}, picture.get());
    FillScreen(Color(0, 1, 0, 0.5f));  // the layer holds half-transparent paint: it must not darken
    renderer->EndMask();
    renderer->EndFrame();
    Frame f = Read();
    EXPECT_TRUE(Near(PixelAt(f.get(), 20, 45), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(f.get(), 140, 45), {191, 64, 0, 255}));
}

TEST_F(SurfaceTest, ACoveredFrameCanBeSavedAndOpenMasksCloseWithTheFrame) {
    ExpectLoggedWarning("mask(s) still open; closing them");
    renderer->BeginFrame(kBackground);
    BeginBoxMask({0, 0, 80, 90});
    FillScreen(kPaint);
    renderer->EndFrame();  // the mask is still open: closed, and a warning is logged
    Frame f = Read();
    EXPECT_EQ(PixelAt(f.get(), 40, 45), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(f.get(), 120, 45), (Rgba{0, 0, 0, 255}));
    const std::string path = ::testing::TempDir() + "render_test_frame.png";
    EXPECT_TRUE(renderer->SavePng(path));
    ExpectLoggedError("Could not save \"/no/such/folder/frame.png\"");
    EXPECT_FALSE(renderer->SavePng("/no/such/folder/frame.png"));
}

TEST_F(SurfaceTest, ReadPixelsGivesTheLastFinishedFrameBetweenFrames) {
    renderer->BeginFrame(Color(0, 0, 1, 1));
    renderer->EndFrame();
    EXPECT_EQ(PixelAt(Read().get(), 0, 0), (Rgba{0, 0, 255, 255}));
    ExpectLoggedError("An off-screen renderer needs a size of at least 1 x 1 pixels, not 0 x 10");
    EXPECT_EQ(Renderer::Offscreen(0, 10), nullptr);
}

TEST(WindowSurface, DrawsFramesIntoTheWindowAndKeepsTheLastOneReadable) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto r = Renderer::ForWindow(window);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->width(), 64);
        r->BeginFrame(Color(0, 0, 1, 1));
        const std::vector<Vertex> triangle = {{{0, 0}, Color::White(), {}}, {{64, 0}, Color::White(), {}}, {{0, 48}, Color::White(), {}}};
        r->BeginMask(nullptr, triangle, {});
        const Vec2 corners[4] = {{0, 0}, {64, 0}, {64, 48}, {0, 48}}, uvs[4] = {};
        r->DrawQuad(nullptr, corners, uvs, Color(1, 0, 0, 1));
        r->EndMask();
        r->EndFrame();
        Frame f(r->ReadPixels());
        EXPECT_EQ(PixelAt(f.get(), 5, 5), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(PixelAt(f.get(), 60, 44), (Rgba{0, 0, 255, 255}));
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// --- the mask's shape on the CPU ---

std::vector<MaskVertex> Corners(float x0, float y0, float x1, float y1) {
    return {{{x0, y0}, {0, 0}}, {{x1, y0}, {1, 0}}, {{x1, y1}, {1, 1}}, {{x0, y1}, {0, 1}}};
}

TEST(MaskShape, OnlyOpaqueAxisAlignedRectanglesCanBeClipRectangles) {
    auto opaque = MakeTexture(4, 4, [](int, int) { return Color::White(); });
    auto soft = MakeTexture(4, 4, [](int x, int) { return Color(1, 1, 1, x == 0 ? 0.5f : 1.0f); });
    const std::vector<int> quad(kQuad, kQuad + 6);
    // A nine-slice-like tiling: four quads that share inner corners.
    std::vector<MaskVertex> tiles;
    std::vector<int> tileIndices;
    for (int i = 0; i < 4; ++i) {
        const float x = 10.0f * (i % 2), y = 10.0f * (i / 2);
        for (const MaskVertex& v : Corners(x, y, x + 10, y + 10)) tiles.push_back(v);
        for (int k : kQuad) tileIndices.push_back(4 * i + k);
    }
    const auto rotated = std::vector<MaskVertex>{{{10, 0}, {}}, {{20, 10}, {}}, {{10, 20}, {}}, {{0, 10}, {}}};
    const auto half = std::vector<int>{0, 1, 2};

    EXPECT_TRUE(IsOpaqueRectangle(nullptr, Corners(0, 0, 50, 30), quad));
    EXPECT_TRUE(IsOpaqueRectangle(opaque->surface(), Corners(0, 0, 50, 30), quad));
    EXPECT_TRUE(IsOpaqueRectangle(nullptr, tiles, tileIndices));
    EXPECT_FALSE(IsOpaqueRectangle(soft->surface(), Corners(0, 0, 50, 30), quad));
    EXPECT_FALSE(IsOpaqueRectangle(nullptr, rotated, quad));
    EXPECT_FALSE(IsOpaqueRectangle(nullptr, Corners(0, 0, 50, 30), half));
    EXPECT_FALSE(IsOpaqueRectangle(nullptr, Corners(5, 5, 5, 30), quad));
}

TEST(MaskShape, CoverageSamplesThePictureAtPixelCentres) {
    auto picture = MakeTexture(2, 1, [](int x, int) { return Color(1, 1, 1, x == 0 ? 0.0f : 1.0f); });
    std::vector<MaskVertex> v = Corners(0, 0, 8, 2);
    // Texture coordinates here point down, like the target's rows; one texel per four pixels.
    const std::vector<int> quad(kQuad, kQuad + 6);
    std::vector<float> coverage;
    const PixelBox box{0, 0, 10, 2};
    RasterizeCoverage(picture->surface(), v, quad, box, coverage);
    ASSERT_EQ(coverage.size(), 20u);
    EXPECT_FLOAT_EQ(coverage[0], 0.0f);
    EXPECT_FLOAT_EQ(coverage[7], 1.0f);
    EXPECT_GT(coverage[4], 0.0f);  // filtered between the two texels
    EXPECT_LT(coverage[4], 1.0f);
    EXPECT_FLOAT_EQ(coverage[9], 0.0f);  // outside the triangles
}

TEST(MaskShape, TrianglesNamingMissingVerticesAreLeftOut) {
    const int indices[] = {0, 1, 2, 0, 2, 7, 1};
    EXPECT_EQ(TriangleIndices(4, indices), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(TriangleIndices(7, {}), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace md::test
