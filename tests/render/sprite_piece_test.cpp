// SPDX-License-Identifier: MIT
// Pieces of a picture as meshes: where their corners read the texture, what a drawn piece shows,
// and how scene files describe them.

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpritePiece.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

// The right half of a 200 x 100 texture at 100 pixels per unit: a 1 x 1 unit picture.
Sprite RightHalf(Vec2 pivot) {
    // The rectangle starts 100 pixels into a texture 200 wide, so u runs from 0.5 to 1 across the
    // sprite while v runs from 0 to 1. With a centred pivot, the point (0, 0) lies at pixel (150,
    // 50) and reads (0.75, 0.5).
    return Sprite("half", SpriteFrame{MakeTexture(200, 100, [](int, int) { return Color::White(); }), {100, 0, 100, 100}, pivot});
}

TEST(SpritePieceMesh, CornersReadTheTextureUnderThemInsideTheSpritesRectangle) {
    struct Case {
        const char* what;
        Vec2 pivot, point, vertex, uv;
    };
    const Case cases[] = {
        {"lower left corner", {0.5f, 0.5f}, {-0.5f, -0.5f}, {-0.5f, -0.5f}, {0.5f, 0}},
        {"upper right corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}},
        {"centre", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.75f, 0.5f}},
        {"outside: moved onto the edge", {0.5f, 0.5f}, {2, -3}, {0.5f, -0.5f}, {1, 0}},
        {"pivot at the lower left", {0, 0}, {0, 0}, {0, 0}, {0.5f, 0}},
        {"pivot at the lower left, upper middle", {0, 0}, {0.5f, 1}, {0.5f, 1}, {0.75f, 1}},
    };
    for (const Case& c : cases) {
        const Sprite sprite = RightHalf(c.pivot);
        // Only the first corner is under test; the other two make up the three an outline needs.
        // Where a case's point is itself (0, 0), two corners coincide, and the mesh must still
        // keep three vertices.
        const Vec2 outline[] = {c.point, {0, 0}, {0.1f, 0}};
        const Mesh mesh = SpritePiece::MakeMesh(sprite, outline);
        ASSERT_EQ(mesh.vertices.size(), 3u) << c.what;
        // A point outside is clamped on each axis by itself: (2, -3) becomes (0.5, -0.5), and its
        // texture coordinates are those of the moved point, (1, 0).
        EXPECT_NEAR(mesh.vertices[0].x, c.vertex.x, 1e-6) << c.what;
        EXPECT_NEAR(mesh.vertices[0].y, c.vertex.y, 1e-6) << c.what;
        EXPECT_NEAR(mesh.uv[0].x, c.uv.x, 1e-6) << c.what;
        EXPECT_NEAR(mesh.uv[0].y, c.uv.y, 1e-6) << c.what;
    }
}

TEST(SpritePieceMesh, AnOutlineIsFannedFromItsFirstCorner) {
    const Vec2 pentagon[] = {{0, -0.5f}, {0.5f, 0}, {0.3f, 0.5f}, {-0.3f, 0.5f}, {-0.5f, 0}};
    const Mesh mesh = SpritePiece::MakeMesh(RightHalf({0.5f, 0.5f}), pentagon);
    // Five corners give three triangles, each starting at corner 0. A fan like this fills an
    // outline correctly when it is convex, as this one is.
    EXPECT_EQ(mesh.triangles, (MeshArray<int>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
    EXPECT_NEAR(mesh.bounds.center.y, 0, 1e-6);
    // Extents are half the size: x runs from -0.5 to 0.5.
    EXPECT_NEAR(mesh.bounds.extents.x, 0.5f, 1e-6);
}

class SpritePieceTest : public RenderTest {
protected:
    // A 64 x 64 picture at 64 pixels per unit: red on its left half, blue on its right.
    SpriteRef RedBlue() {
        return std::make_shared<Sprite>(
            "red_blue", SpriteFrame{.texture = MakeTexture(64, 64, [](int x, int) { return x < 32 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1); }),
                                    .textureRect = {0, 0, 64, 64},
                                    .pixelsPerUnit = 64});
    }
    // A piece made by code: switched off while its fields are set, so that it wakes complete.
    SpritePiece& MakePiece(SpriteRef sprite, std::vector<Vec2> points, float scale) {
        auto& o = SceneObject::Create("Piece");
        o.transform().SetLocalScale({scale, scale, 1});
        // Adding a component to an active object wakes it at once, before its sprite and points
        // could be set.
        o.SetActive(false);
        auto& piece = o.AddComponent<SpritePiece>();
        piece.sprite = std::move(sprite);
        piece.points = std::move(points);
        o.SetActive(true);
        return piece;
    }
};

// The view is 10 units tall on 90 pixels: 9 pixels a unit, the origin at the frame's centre.
TEST_F(SpritePieceTest, ADrawnPieceShowsOnlyItsPartOfThePicture) {
    MakeCamera().backgroundColor = Color(0, 1, 0, 1);
    // At scale 8 the right half is 4 units wide and 8 tall, so at 9 pixels a unit it covers 36
    // pixels to the right of the centre, x = 80 to 116.
    SpritePiece& piece = MakePiece(RedBlue(), {{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}}, 8);
    // Nothing here added a filter or a renderer, or called Build: waking with its fields set made
    // the piece do both.
    ASSERT_NE(piece.gameObject().GetComponent<MeshFilter>(), nullptr);
    ASSERT_NE(piece.gameObject().GetComponent<MeshRenderer>(), nullptr);

    Frame frame = DrawWorldFrame();
    EXPECT_TRUE(Near(PixelAt(frame.get(), 80 + 18, 45), {0, 0, 255, 255})) << "the right half, blue";
    EXPECT_TRUE(Near(PixelAt(frame.get(), 80 + 18, 45 + 27), {0, 0, 255, 255})) << "its upper part";
    // 18 pixels are 2 units, or 0.25 of the unscaled picture, so this pixel would be red if the
    // whole sprite were drawn.
    EXPECT_TRUE(Near(PixelAt(frame.get(), 80 - 18, 45), {0, 255, 0, 255})) << "no left half: the background";
    EXPECT_TRUE(Near(PixelAt(frame.get(), 80 + 45, 45), {0, 255, 0, 255})) << "nothing past the picture";
}

TEST_F(SpritePieceTest, TheRenderersOwnMaterialKeepsItsTintAndGetsThePicture) {
    MakeCamera().backgroundColor = Color(0, 0, 0, 1);
    auto& o = SceneObject::Create("Piece");
    o.transform().SetLocalScale({8, 8, 1});
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.material = std::make_shared<Material>(Material{.name = "tinted", .color = Color(1, 1, 1, 0.5f)});
    auto& piece = o.AddComponent<SpritePiece>();  // wakes with nothing set: nothing built yet
    EXPECT_EQ(o.GetComponent<MeshFilter>(), nullptr);
    piece.sprite = RedBlue();
    piece.points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    // The piece woke while still empty, so fields set afterwards take effect only through an
    // explicit Build.
    piece.Build();

    EXPECT_EQ(renderer.material->mainTexture, piece.sprite->frame().texture);
    Frame frame = DrawWorldFrame();
    // Half-transparent red over black gives 255 * 0.5, about 128; the tolerance of 4 leaves room
    // for rounding.
    EXPECT_TRUE(Near(PixelAt(frame.get(), 80 - 18, 45), {128, 0, 0, 255}, 4)) << "red at half strength";
}

TEST_F(SpritePieceTest, SceneFilesNameThePictureAndAtLeastThreePoints) {
    ASSERT_NE(Registry::Get().Find("SpritePiece"), nullptr);
    const TypeInfoBase& type = *Registry::Get().Find("SpritePiece");
    auto component = type.Create();
    LoadContext ctx;
    ctx.file = "gallery.json";
    ctx.where = "objects[1].components[0].points";
    type.FindField("points")->read(*component, nlohmann::json::parse("[[0, 0], [1, 0], [0, 1]]"), ctx);
    EXPECT_EQ(static_cast<SpritePiece&>(*component).points.size(), 3u);
    // Caught by hand because the message matters too: it must lead the scene's author to the file
    // and the place in it, both taken from the context.
    try {
        type.FindField("points")->read(*component, nlohmann::json::parse("[[0, 0], [1, 0]]"), ctx);
        ADD_FAILURE() << "two points were taken for an outline";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("gallery.json: at objects[1].components[0].points"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("at least three points"), std::string::npos) << e.what();
    }
}

TEST_F(SpritePieceTest, APieceWithPointsButNoPictureIsAFaultOfTheScene) {
    // Announced before the object is switched on, since waking is what reports the missing sprite.
    ExpectLoggedError("SpritePiece has no sprite");
    auto& o = SceneObject::Create("Piece");
    o.SetActive(false);
    // Three points are a valid outline, which leaves the sprite as the one thing missing.
    o.AddComponent<SpritePiece>().points = {{0, 0}, {1, 0}, {0, 1}};
    o.SetActive(true);
    EXPECT_EQ(o.GetComponent<MeshFilter>(), nullptr);
}

}  // namespace
}  // namespace md::test
