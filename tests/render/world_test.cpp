// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Registry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteCodec.h"
#include "engine/render/Palette.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

// The fixture's screen is 160 x 90 pixels for a view 10 units tall: 9 pixels a unit, the world
// origin at pixel (80, 45).
constexpr float kPixelsPerUnit = 9;
// Not rounded: world (0.3, 0.3) gives (82.7, 47.7). World y and pixel y both grow upward, so
// nothing is flipped here.
Vec2 PixelOf(Vec2 world) { return {80 + world.x * kPixelsPerUnit, 45 + world.y * kPixelsPerUnit}; }

// Tests place objects in the scene, draw with DrawWorldFrame and compare single pixels through At.
// Colours are compared exactly, so sample points lie well inside a shape or well outside it.
class WorldTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Black makes a pixel that nothing covered equal to kBlack.
        MakeCamera().backgroundColor = Color::Black();
        // 4 pixels at 2 pixels a unit make 2 units. With the pivot in the middle, a square at x
        // covers x - 1 to x + 1.
        white = std::make_shared<Sprite>("white", SpriteFrame{MakeTexture(4, 4, [](int, int) { return Color::White(); }), {0, 0, 4, 4}, {0.5f, 0.5f}, 2});
    }
    // A 2 x 2 unit white square, tinted.
    SpriteRenderer& Square(const char* name, Color color, Vec3 position = {}) {
        auto& o = SceneObject::Create(name);
        o.transform().SetPosition(position);
        auto& s = o.AddComponent<SpriteRenderer>();
        s.sprite = white;
        s.color = color;
        // The component belongs to its scene object, so the reference is good until that object is
        // destroyed.
        return s;
    }
    // The casts cut off the fraction, so (82.7, 47.7) reads pixel (82, 47). The point must lie on
    // the screen, within about 8.8 units sideways and 5 up or down.
    Rgba At(Frame& f, Vec2 world) {
        const Vec2 p = PixelOf(world);
        return PixelAt(f.get(), static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // One sprite serves all the squares, since the tint is kept in each renderer.
    std::shared_ptr<Sprite> white;
};

const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

// One row gives the sorting keys of two overlapping squares and the colour expected where they
// overlap.
struct SortCase {
    const char* name;
    const char* redLayer;
    int redOrder;
    float redZ;
    const char* blueLayer;
    int blueOrder;
    float blueZ;
    Rgba onTop;
};

// Red is created before blue in each row, which is what decides the last row: with equal keys the
// later object covers the earlier one. A smaller z is nearer to the camera, so in the first row
// red at 0 covers blue at 1.
TEST_F(WorldTest, RenderersSortByLayerThenOrderThenDepth) {
    const SortCase cases[] = {
        {"nearer is in front", "Default", 0, 0, "Default", 0, 1, kRed},
        {"higher order wins over depth", "Default", 0, 0, "Default", 1, 5, kBlue},
        {"layer wins over order", "Foreground", 0, 0, "Default", 10, 0, kRed},
        {"unknown layers count as Default", "Sky", 0, 0, "Background", 3, -5, kRed},
        {"effects are drawn last", "Foreground", 9, -1, "Effects", 0, 2, kBlue},
        {"equal keys keep the scene order", "Default", 0, 0, "Default", 0, 0, kBlue},
    };
    for (const SortCase& c : cases) {
        // The rows share the same check, so the trace tells which one failed.
        SCOPED_TRACE(c.name);
        SpriteRenderer& red = Square("Red", Color(1, 0, 0), {0, 0, c.redZ});
        red.sortingLayerName = c.redLayer;
        red.sortingOrder = c.redOrder;
        // Red covers x from -1 to 1 and blue from -0.5 to 1.5. The sample at 0.3 is inside both,
        // so its colour shows which was drawn last.
        SpriteRenderer& blue = Square("Blue", Color(0, 0, 1), {0.5f, 0, c.blueZ});
        blue.sortingLayerName = c.blueLayer;
        blue.sortingOrder = c.blueOrder;
        Frame f = DrawWorldFrame();
        EXPECT_EQ(At(f, {0.3f, 0.3f}), c.onTop);
        // Both squares go, and a frame is run, before the next row adds its own pair. Squares left
        // over would cover the next sample.
        Destroy(red.gameObject());
        Destroy(blue.gameObject());
        Engine::RunFrame(1.0f / 60);
    }
}

// Each red square is left out for a different reason and has its own sample point, so a failure
// names the rule that broke. The blue one proves that the frame was drawn at all; without it an
// empty frame would pass.
TEST_F(WorldTest, OnlyActiveEnabledRenderersInFrontOfTheCameraAreDrawn) {
    SpriteRenderer& hidden = Square("Hidden", Color(1, 0, 0), {-3, 0, 0});
    // This switches off the component alone; the next square has its whole object made inactive.
    hidden.SetEnabled(false);
    Square("Off", Color(1, 0, 0), {0, 0, 0}).gameObject().SetActive(false);
    Square("Behind", Color(1, 0, 0), {3, 0, -20});
    Square("Shown", Color(0, 0, 1), {0, 3, 0});
    Frame f = DrawWorldFrame();
    EXPECT_EQ(At(f, {-3, 0}), kBlack);
    EXPECT_EQ(At(f, {0, 0}), kBlack);
    EXPECT_EQ(At(f, {3, 0}), kBlack);
    EXPECT_EQ(At(f, {0, 3}), kBlue);
}

TEST_F(WorldTest, SpritesFollowTheirTransformAndFlipAboutThePivot) {
    // Left half of the picture red, right half blue.
    auto tex = MakeTexture(8, 4, [](int x, int) { return x < 4 ? Color(1, 0, 0) : Color(0, 0, 1); });
    // 8 x 4 pixels at 2 a unit are 4 x 2 units before scaling.
    auto halves = std::make_shared<Sprite>("halves", SpriteFrame{tex, {0, 0, 8, 4}, {0.5f, 0.5f}, 2});
    auto& o = SceneObject::Create("Halves");
    o.transform().SetPosition({-4, 0, 0});
    o.transform().SetLocalScale({2, 2, 1});  // 8 x 4 units
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite = halves;
    // Extents are half sizes in world space: 4 units wide, scaled by 2, halved again to 4. The
    // picture therefore covers x from -8 to 0, with the colours meeting at -4.
    EXPECT_NEAR(s.bounds().extents.x, 4, 1e-4);
    EXPECT_NEAR(s.bounds().center.x, -4, 1e-4);
    Frame plain = DrawWorldFrame();
    EXPECT_EQ(At(plain, {-6, 0}), kRed);
    EXPECT_EQ(At(plain, {-2, 0}), kBlue);
    // The pivot is the middle of the picture, so flipping swaps the halves and the covered area
    // stays. The same two points must trade colours.
    s.flipX = true;
    Frame flipped = DrawWorldFrame();
    EXPECT_EQ(At(flipped, {-6, 0}), kBlue);
    EXPECT_EQ(At(flipped, {-2, 0}), kRed);
}

TEST_F(WorldTest, AMeshShowsThePartOfTheSpritesTextureItsCoordinatesName) {
    // Texture quadrants: lower left red, lower right green, upper left blue, upper right white.
    auto tex = MakeTexture(32, 32, [](int x, int y) {
        if (y < 16) return x < 16 ? Color(1, 0, 0) : Color(0, 1, 0);
        return x < 16 ? Color(0, 0, 1) : Color(1, 1, 1);
    });
    // The rectangle picks the upper right quadrant, the white one; 16 pixels at 4 a unit give 4
    // units.
    const SpriteFrame sprite{tex, {16, 16, 16, 16}, {0.5f, 0.5f}, 4};  // 4 x 4 units
    const Bounds b = sprite.bounds();
    // The corners of the sprite's rectangle as fractions of the whole texture.
    const Vec2 lo{16.0f / 32, 16.0f / 32}, hi{1, 1};

    // The lower-left half of the picture, as a cut piece: texture coordinates from local positions.
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "piece";
    for (Vec2 p : {Vec2{-2, -2}, Vec2{2, -2}, Vec2{-2, 2}}) {
        mesh->vertices.push_back(Vec3(p));
        // Maps a local position to 0..1 across the sprite: x = -2 gives -2 / 4 + 0.5 = 0 and x = 2
        // gives 1. The next line stretches that over lo..hi, so u runs from 0.5 to 1.
        const float s = p.x / b.size().x + 0.5f, t = p.y / b.size().y + 0.5f;
        mesh->uv.push_back({lo.x + (hi.x - lo.x) * s, lo.y + (hi.y - lo.y) * t});
    }
    mesh->triangles = {0, 2, 1};
    // One colour for each of the three vertices; white leaves the texture's colour unchanged.
    mesh->colors.assign(3, Color::White());
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    EXPECT_NEAR(mesh->bounds.extents.x, 2, 1e-5);
    // Checks that the normal lies along z, whichever way it points.
    EXPECT_NEAR(std::fabs(mesh->normals[0].z), 1, 1e-5);

    auto& o = SceneObject::Create("Piece");
    o.AddComponent<MeshFilter>().mesh = mesh;
    auto& r = o.AddComponent<MeshRenderer>();
    r.material = std::make_shared<Material>();
    r.material->mainTexture = tex;
    Frame f = DrawWorldFrame();
    // White proves that the coordinates were used. Spread over the whole texture, this point would
    // fall in the red quadrant.
    EXPECT_EQ(At(f, {-1, -1}), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(At(f, {1.5f, 1.5f}), kBlack);  // the other half of the square is not part of the piece

    r.material->color = Color(1, 0, 0);  // the shared material tints
    Frame tinted = DrawWorldFrame();
    EXPECT_EQ(At(tinted, {-1, -1}), kRed);

    // There are three vertices, so index 9 is out of range. The blue square drawn in the same
    // frame shows that the others still appear.
    mesh->triangles = {0, 2, 9};  // a bad index skips the triangle, not the whole batch
    Square("Other", Color(0, 0, 1), {4, 0, 0});
    Frame g = DrawWorldFrame();
    EXPECT_EQ(At(g, {-1, -1}), kBlack);
    EXPECT_EQ(At(g, {4, 0}), kBlue);
}

TEST_F(WorldTest, TheCanvasLayerIsDrawnAfterTheWorldOnTheCamerasBackground) {
    Camera::main()->backgroundColor = Color(0, 1, 0);
    Square("Red", Color(1, 0, 0));
    FrameDrawer::AddLayer(FrameDrawer::kCanvasOrder, [](Renderer& r) {
        EXPECT_EQ(&r, &FrameRenderer());
        // Corners are in pixels: the left half of the 160 x 90 screen. The quad has no texture, so
        // the coordinates can all stay zero.
        const Vec2 corners[4] = {{0, 0}, {80, 0}, {80, 90}, {0, 90}}, uvs[4] = {};
        r.DrawQuad(nullptr, corners, uvs, Color(0, 0, 1));
    });
    Frame f = DrawWorldFrame();
    // x = -0.5 is pixel 75, under the canvas; x = 0.5 is pixel 84, beside it but still on the red
    // square. The point (4, 4) is outside both and shows the background.
    EXPECT_EQ(At(f, {-0.5f, 0}), kBlue);  // the canvas covers the world
    EXPECT_EQ(At(f, {0.5f, 0}), kRed);
    EXPECT_EQ(At(f, {4, 4}), (Rgba{0, 255, 0, 255}));

    // A layer that fails is logged and the frame still ends.
    FrameDrawer::AddLayer(FrameDrawer::kCanvasOrder, [](Renderer&) { throw SceneError("no canvas"); });
    ExpectLoggedError("engine.DrawFrame: no canvas");
    Frame g = DrawWorldFrame();
    // Red again where the canvas was blue: the layer added earlier under the same order no longer
    // paints here.
    EXPECT_EQ(At(g, {-0.5f, 0}), kRed);
}

// Nothing calls DrawWorldFrame here. Once installed, the world renderer has to draw as part of
// Engine::RunFrame, and Read fetches the result.
TEST_F(WorldTest, TheEnginesDrawPhaseDrawsTheFrame) {
    WorldRenderer::Install();
    Square("Red", Color(1, 0, 0));
    Engine::RunFrame(1.0f / 60);
    Frame f = Read();
    EXPECT_EQ(At(f, {0, 0}), kRed);
}

TEST_F(WorldTest, ScenesNamePicturesAndTheStateDumpShowsTheColour) {
    for (const char* type : {"Camera", "SpriteRenderer", "MeshFilter", "MeshRenderer", "ParticleSystem", "Trail"})
        EXPECT_NE(Registry::Get().Find(type), nullptr) << type;

    SpriteRenderer& s = Square("Pic", Color(1, 0.5f, 0, 0.25f));
    const FieldInfo* sprite = Registry::Get().Find("SpriteRenderer")->FindField("sprite");
    ASSERT_NE(sprite, nullptr);
    LoadContext ctx;
    ctx.file = "scene.json";
    ctx.where = "objects[0].components[0].sprite";
    sprite->read(s, "circle", ctx);
    ASSERT_NE(s.sprite, nullptr);
    EXPECT_EQ(s.sprite->name(), "circle");
    // Caught by hand because the message matters: it must name the file, the place in it and the
    // unknown picture.
    try {
        sprite->read(s, "no_such_picture", ctx);
        ADD_FAILURE() << "an unknown picture was accepted";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("scene.json: at objects[0].components[0].sprite"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("no_such_picture"), std::string::npos) << e.what();
    }
    RegisterPaletteColor("test_sunshine", Color::Hex(0xFFD43B));
    Registry::Get().Find("SpriteRenderer")->FindField("color")->read(s, "test_sunshine", ctx);  // palette names work

    nlohmann::json state;
    s.DumpState(state);
    // An assertion, since the lines below index into the array.
    ASSERT_TRUE(state["color"].is_array());
    EXPECT_EQ(state["color"].size(), 4u);
    // The square began with alpha 0.25; reading the palette name replaced the whole colour, alpha
    // included.
    EXPECT_NEAR(state["color"][3].get<float>(), 1.0f, 1e-6);
    EXPECT_EQ(state["sprite"], "circle");
}

TEST_F(WorldTest, SceneFileMeshesAreCheckedAndCopiesOwnTheirMesh) {
    LoadContext ctx;
    ctx.file = "piece.json";
    MeshRef mesh;
    Codec<MeshRef>::Read({{"vertices", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, {"triangles", {0, 1, 2}}}, mesh, ctx);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->triangleCount(), 1);
    EXPECT_NEAR(mesh->bounds.center.x, 0.5f, 1e-6);
    MeshRef copy;
    // The copy must be another object with equal vertices, so that changing one mesh leaves the
    // other alone.
    Codec<MeshRef>::Copy(mesh, copy, CopyMap{});
    EXPECT_NE(copy, mesh);
    EXPECT_EQ(copy->vertices, mesh->vertices);
    // Indices 1 and 2 have no vertex to point at when there is just one.
    EXPECT_THROW(Codec<MeshRef>::Read({{"vertices", {{0, 0, 0}}}, {"triangles", {0, 1, 2}}}, mesh, ctx), DataError);
    EXPECT_THROW(Codec<MeshRef>::Read({{"vertexes", {}}}, mesh, ctx), DataError);
}

}  // namespace
}  // namespace md::test
