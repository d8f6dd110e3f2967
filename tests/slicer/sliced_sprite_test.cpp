// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include "SlicerScene.h"

namespace md::test {
namespace {

// Builds pieces by hand, without the cutter, so that the set-up of a SlicedSprite can be tested by
// itself.
class SlicedSpriteTest : public SlicerScene {
protected:
    // A picture object and a piece object whose collider holds `outline`.
    static SceneObject& Picture(const std::string& name, SpriteRef sprite) {
        SceneObject& o = SceneObject::Create(name);
        // The sprite may be null; the last test relies on that.
        o.AddComponent<SpriteRenderer>().sprite = std::move(sprite);
        return o;
    }
    // Points `object` at the new piece, whatever it held before, so the caller can reach the
    // collider. The piece is not initialised yet: the caller picks one of the two Init calls.
    static SlicedSprite& Piece(SceneObject*& object, const Points& outline) {
        object = &SceneObject::Create("Piece");
        object->AddComponent<PolygonCollider2D>().SetPoints(outline);
        return object->AddComponent<SlicedSprite>();
    }
    // The collider has to hold its outline before the Init call, which builds the mesh from it.
    static SlicedSprite& PieceOf(SpriteRenderer& renderer, const Points& outline) {
        SceneObject* object = nullptr;
        SlicedSprite& piece = Piece(object, outline);
        piece.InitFromPlainSprite(renderer, *object->GetComponent<PolygonCollider2D>());
        return piece;
    }
    // Reads the MeshFilter without a null check. That holds because adding a SlicedSprite brings
    // one along, which AddingItBringsTheMeshComponents checks.
    static const Mesh& MeshOf(const SlicedSprite& piece) { return *piece.gameObject().GetComponent<MeshFilter>()->mesh; }
};

// --- Texture coordinates -------------------------------------------------------------------

struct UvCase {
    const char* name;
    int textureWidth, textureHeight;
    Rect rect;
    // Lower-left and upper-right corner of the rectangle as fractions of the texture size.
    Vec2 min, max;
};

class FullRectangleUvs : public SlicedSpriteTest, public ::testing::WithParamInterface<UvCase> {};

TEST_P(FullRectangleUvs, AreTheCornersOfTheTextureRectangle) {
    const UvCase& c = GetParam();
    SceneObject& picture = Picture("Apple", MakeSprite(MakeTexture(c.textureWidth, c.textureHeight), c.rect));
    // 100 pixels make one unit, so a rectangle 200 pixels wide gives a picture 2 units wide,
    // centred on the origin.
    const float w = c.rect.width / 100, h = c.rect.height / 100;
    const Points fullRectangle{{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};

    const SlicedSprite& piece = PieceOf(*picture.GetComponent<SpriteRenderer>(), fullRectangle);

    EXPECT_EQ(piece.MinCoords(), c.min);
    EXPECT_EQ(piece.MaxCoords(), c.max);
    const MeshArray<Vec2>& uv = MeshOf(piece).uv;
    ASSERT_EQ(uv.size(), 4u);
    // Same order as `fullRectangle`, counter-clockwise from the lower left, because each mesh
    // vertex keeps the index of its outline point.
    const Vec2 corners[4] = {c.min, {c.max.x, c.min.y}, c.max, {c.min.x, c.max.y}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(uv[i].x, corners[i].x) << "corner " << i;
        EXPECT_FLOAT_EQ(uv[i].y, corners[i].y) << "corner " << i;
    }
}

// The atlas cell starts at 64/256 = 0.25 and 128/256 = 0.5 and ends at 96/256 = 0.375 and 192/256
// = 0.75. The wide texture has unequal sides, so it shows that u is divided by the width and v by
// the height: 384/512 = 0.75, but 128/128 = 1.
INSTANTIATE_TEST_SUITE_P(Pictures, FullRectangleUvs,
                         ::testing::Values(UvCase{"WholeTexture", 200, 200, {0, 0, 200, 200}, {0, 0}, {1, 1}},
                                           UvCase{"AtlasCell", 256, 256, {64, 128, 32, 64}, {0.25f, 0.5f}, {0.375f, 0.75f}},
                                           UvCase{"WideTexture", 512, 128, {384, 0, 128, 128}, {0.75f, 0}, {1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlicedSpriteTest, APieceShowsTheMatchingPartOfThePicture) {
    SceneObject& picture = Picture("Apple", MakeSprite(MakeTexture(400, 200), {0, 0, 200, 200}));
    // The upper-right quarter of the 2 x 2 picture, which fills the left half of the texture.
    const SlicedSprite& piece = PieceOf(*picture.GetComponent<SpriteRenderer>(), {{0, 0}, {1, 0}, {1, 1}});
    // The picture spans u from 0 to 0.5 and v from 0 to 1. Its centre (0, 0) therefore maps to
    // (0.25, 0.5), and its upper-right corner (1, 1) to (0.5, 1).
    const MeshArray<Vec2>& uv = MeshOf(piece).uv;
    EXPECT_EQ(uv, (MeshArray<Vec2>{{0.25f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}}));
}

// --- The mesh ------------------------------------------------------------------------------

struct FanCase {
    const char* name;
    Points outline;
    // Three outline indices per triangle.
    std::vector<int> triangles;
};

class PieceMesh : public SlicedSpriteTest, public ::testing::WithParamInterface<FanCase> {};

// An outline of n points gives n - 2 triangles, all sharing point 0, each listed as 0, i + 1, i.
// That order reverses the outline's direction: the counter-clockwise triangle in the cases below
// comes out clockwise, as 0, 2, 1.
TEST_P(PieceMesh, IsAWhiteFanOfTheOutline) {
    SceneObject& picture = Picture("Apple", SquarePicture());
    const SlicedSprite& piece = PieceOf(*picture.GetComponent<SpriteRenderer>(), GetParam().outline);
    const Mesh& mesh = MeshOf(piece);
    EXPECT_EQ(mesh.name, "SlicedSpriteMesh");
    ASSERT_EQ(mesh.vertices.size(), GetParam().outline.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) EXPECT_EQ(mesh.vertices[i], Vec3(GetParam().outline[i]));
    EXPECT_EQ(mesh.colors, MeshArray<Color>(GetParam().outline.size(), Color::White()));
    EXPECT_EQ(mesh.triangles, MeshArray<int>(GetParam().triangles.begin(), GetParam().triangles.end()));
}

// Two points enclose nothing: the mesh still gets both vertices and colours, but its triangle list
// stays empty.
INSTANTIATE_TEST_SUITE_P(
    Outlines, PieceMesh,
    ::testing::Values(FanCase{"Triangle", {{0, 0}, {1, 0}, {0, 1}}, {0, 2, 1}},
                      FanCase{"Square", kSquare, {0, 2, 1, 0, 3, 2}},
                      FanCase{"Pentagon", {{0, -1}, {1, 0}, {0.5f, 1}, {-0.5f, 1}, {-1, 0}}, {0, 2, 1, 0, 3, 2, 0, 4, 3}},
                      FanCase{"TwoPoints", {{0, 0}, {1, 0}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlicedSpriteTest, AddingItBringsTheMeshComponents) {
    SceneObject& o = SceneObject::Create("Piece");
    o.AddComponent<SlicedSprite>();
    EXPECT_NE(o.GetComponent<MeshFilter>(), nullptr);
    EXPECT_NE(o.GetComponent<MeshRenderer>(), nullptr);
}

TEST_F(SlicedSpriteTest, TakesLayerAndSortingFromItsSource) {
    SceneObject& picture = Picture("Apple", SquarePicture());
    picture.SetLayer(4);
    auto& renderer = *picture.GetComponent<SpriteRenderer>();
    // Set before the piece is made, because the piece takes these values over when it is
    // initialised.
    renderer.sortingLayerName = "Foreground";
    renderer.sortingOrder = 3;
    const SlicedSprite& piece = PieceOf(renderer, kSquare);
    EXPECT_EQ(piece.gameObject().layer(), 4);
    EXPECT_EQ(piece.MeshRenderer()->sortingLayerName, "Foreground");
    EXPECT_EQ(piece.MeshRenderer()->sortingOrder, 3);
    // A piece made from a picture stores the id of the picture's object. A piece of a piece stores
    // the id of the parent component instead.
    EXPECT_EQ(piece.ParentInstanceID(), picture.instanceId());
    EXPECT_EQ(piece.CutsSinceParentObject(), 0);
    EXPECT_FALSE(piece.Rotated() || piece.HFlipped() || piece.VFlipped());
}

TEST_F(SlicedSpriteTest, APieceOfAPieceCopiesItsParent) {
    SceneObject& picture = Picture("Apple", MakeSprite(MakeTexture(256, 256), {64, 128, 32, 64}));
    SlicedSprite& parent = PieceOf(*picture.GetComponent<SpriteRenderer>(), kSquare);
    // Changed after the parent was initialised, and different from the picture's own value, so a 9
    // in the child can only have come from the parent piece.
    parent.MeshRenderer()->sortingOrder = 9;
    SceneObject* object = nullptr;
    // The 32 x 64 pixel rectangle is 0.32 x 0.64 units, so (0.16, 0.32) is the picture's
    // upper-right corner. The parent's outline is far larger than that, so the child's coordinates
    // must follow the copied sprite bounds and not the parent's outline.
    SlicedSprite& child = Piece(object, {{0, 0}, {0.16f, 0}, {0.16f, 0.32f}});

    child.InitFromSlicedSprite(parent, *object->GetComponent<PolygonCollider2D>());

    EXPECT_EQ(child.MinCoords(), parent.MinCoords());
    EXPECT_EQ(child.MaxCoords(), parent.MaxCoords());
    EXPECT_EQ(child.SpriteBounds().extents, parent.SpriteBounds().extents);
    // The same material object, not an equal copy.
    EXPECT_EQ(child.MeshRenderer()->sharedMaterial(), parent.MeshRenderer()->sharedMaterial());
    EXPECT_EQ(child.MeshRenderer()->sortingOrder, 9);
    EXPECT_EQ(child.ParentInstanceID(), parent.instanceId());
    EXPECT_EQ(child.CutsSinceParentObject(), 1);
    // The upper-right corner of the picture maps to the rectangle's upper-right corner.
    EXPECT_EQ(MeshOf(child).uv[2], Vec2(0.375f, 0.75f));
}

// --- Shared materials ----------------------------------------------------------------------

TEST_F(SlicedSpriteTest, OneMaterialPerTextureSharedByEveryPiece) {
    // Apple and Pear use different cells of one texture. Bomb and Star have textures of equal size
    // that are still two separate textures, so each needs its own material.
    const auto fruitAtlas = MakeTexture(256, 256, "fruit");
    SceneObject& apple = Picture("Apple", MakeSprite(fruitAtlas, {0, 0, 128, 128}));
    SceneObject& pear = Picture("Pear", MakeSprite(fruitAtlas, {128, 0, 128, 128}));
    SceneObject& bomb = Picture("Bomb", MakeSprite(MakeTexture(64, 64, "bomb"), {0, 0, 64, 64}));
    SceneObject& star = Picture("Star", MakeSprite(MakeTexture(64, 64, "star"), {0, 0, 64, 64}));
    auto custom = std::make_shared<Material>();
    custom->shader = "Sprites/Juicy";
    apple.GetComponent<SpriteRenderer>()->material = custom;

    const MaterialRef appleMaterial = PieceOf(*apple.GetComponent<SpriteRenderer>(), kSquare).MeshRenderer()->sharedMaterial();
    EXPECT_EQ(PieceOf(*apple.GetComponent<SpriteRenderer>(), kSquare).MeshRenderer()->sharedMaterial(), appleMaterial);
    // Pear never got the custom material, yet its piece shares Apple's. Only the texture selects
    // the material; the name and shader come from the first picture that was cut with it.
    EXPECT_EQ(PieceOf(*pear.GetComponent<SpriteRenderer>(), kSquare).MeshRenderer()->sharedMaterial(), appleMaterial);
    // The list is shared by all pieces, so this count also needs it to be empty when the test
    // starts.
    ASSERT_EQ(SlicedSprite::MaterialList().size(), 1u);
    EXPECT_EQ(appleMaterial->name, "Apple_sliced");
    EXPECT_EQ(appleMaterial->shader, "Sprites/Juicy");
    EXPECT_EQ(appleMaterial->mainTexture, fruitAtlas);

    PieceOf(*bomb.GetComponent<SpriteRenderer>(), kSquare);
    EXPECT_EQ(SlicedSprite::MaterialList().size(), 2u);
    PieceOf(*star.GetComponent<SpriteRenderer>(), kSquare);
    ASSERT_EQ(SlicedSprite::MaterialList().size(), 3u);
    // New materials go to the end of the list, so the third texture is found at index 2.
    EXPECT_EQ(SlicedSprite::MaterialList()[2]->name, "Star_sliced");

    SlicedSprite::ClearMaterials();
    EXPECT_TRUE(SlicedSprite::MaterialList().empty());
}

TEST_F(SlicedSpriteTest, APictureWithoutATextureIsAFaultOfTheScene) {
    SceneObject& picture = Picture("Apple", nullptr);
    SceneObject* object = nullptr;
    // Built outside the expectation, so only the Init call itself can supply the SceneError.
    SlicedSprite& piece = Piece(object, kSquare);
    EXPECT_THROW(piece.InitFromPlainSprite(*picture.GetComponent<SpriteRenderer>(), *object->GetComponent<PolygonCollider2D>()),
                 SceneError);
}

}  // namespace
}  // namespace md::test
