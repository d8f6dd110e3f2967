// SPDX-License-Identifier: MIT
#include <SDL.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Text.h"

namespace md::test {
namespace {

// Checks the triangles that pictures and labels produce, by calling BuildMesh directly instead of
// running frames. The fixture puts one element on a fresh canvas, a test sets its fields and
// builds, and the helpers then measure the mesh by total area and by whether a point is covered.
// Positions are relative to the element's centre, with y upwards. One mesh object is reused for
// several builds within a test, so the expectations hold only if each build replaces what the last
// one left.
float TriangleArea(Vec2 a, Vec2 b, Vec2 c) { return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f; }

// Areas are added without sign, so winding does not matter but overlapping triangles count twice.
// A mesh without triangles gives 0.
float Area(const UiMesh& m) {
    float sum = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        sum += TriangleArea(m.vertices[m.indices[i]].position, m.vertices[m.indices[i + 1]].position,
                            m.vertices[m.indices[i + 2]].position);
    return sum;
}

// A point inside a triangle, or on its edge, splits it into three parts that add up to the whole;
// outside, they add up to more. For (0, 0), (4, 0), (0, 4) the area is 8, while the point (4, 4)
// gives 8 + 8 + 8 = 24. The tolerance absorbs float rounding.
bool Covers(const UiMesh& m, Vec2 p) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        if (std::fabs(TriangleArea(a, b, c) - TriangleArea(p, b, c) - TriangleArea(a, p, c) - TriangleArea(a, b, p)) < 1e-2f)
            return true;
    }
    return false;
}

// A 40 x 20 picture with 10-pixel nine-slice borders, made at 100 pixels per unit.
SpriteRef FramedSprite() {
    // In texture pixels the width splits into 8 + 24 + 8 and the height into 8 + 4 + 8.
    return std::make_shared<Sprite>(
        "frame", SpriteFrame{.texture = std::make_shared<Texture>(SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32), "frame"),
                             .textureRect = {0, 0, 40, 20},
                             .borderLeft = 8, .borderBottom = 8, .borderRight = 8, .borderTop = 8});
}

class GraphicMeshTest : public UiTest {
protected:
    void SetUp() override {
        // Must come first: it resets the engine, which would take an earlier canvas with it.
        UiTest::SetUp();
        canvas = &MakeCanvas();
    }
    Image& Picture(Vec2 size) { return *MakePicture("Picture", *canvas, {0, 0}, size).GetComponent<Image>(); }
    Text& Label(Vec2 size, std::string text) {
        auto& o = MakeRect("Label", *canvas, {0, 0}, size);
        Text& t = o.AddComponent<Text>();
        t.text = std::move(text);
        // The line height checks below ask for this same size.
        t.fontSize = 30;
        return t;
    }
    SceneObject* canvas = nullptr;
    UiMesh mesh;
};

TEST_F(GraphicMeshTest, FillsShowTheirShareOfThePicture) {
    using I = Image;
    // A 200 x 100 picture centred on (0, 0).
    struct Case {
        const char* what;
        I::FillMethod method;
        // For a horizontal fill, Bottom stands for the left edge. With amount 0.3 the cut lies at
        // -100 + 0.3 * 200 = -40, between that row's two points at -50 and -30.
        I::FillOrigin origin;
        bool clockwise;
        float amount;
        // Kept apart from the amount because an amount of 1.5 must still show a share of 1.
        float share;
        Vec2 inside, outside;
    } cases[] = {
        {"from the left", I::FillMethod::Horizontal, I::FillOrigin::Bottom, true, 0.3f, 0.3f, {-50, 0}, {-30, 0}},
        {"from the right", I::FillMethod::Horizontal, I::FillOrigin::Right, true, 0.5f, 0.5f, {50, 0}, {-10, 0}},
        {"from the top", I::FillMethod::Vertical, I::FillOrigin::Top, true, 0.25f, 0.25f, {0, 40}, {0, 20}},
        {"a quarter clockwise from the top", I::FillMethod::Radial360, I::FillOrigin::Top, true, 0.25f, 0.25f, {50, 25}, {-50, 25}},
        {"half anticlockwise from the bottom", I::FillMethod::Radial360, I::FillOrigin::Bottom, false, 0.5f, 0.5f, {50, 0}, {-50, 0}},
        {"an eighth clockwise from the left", I::FillMethod::Radial360, I::FillOrigin::Left, true, 0.125f, 0.125f, {-90, 20},
         {-20, 40}},
        {"a full clock", I::FillMethod::Radial360, I::FillOrigin::Top, true, 1.0f, 1.0f, {-90, -45}, {120, 0}},
        {"an empty clock", I::FillMethod::Radial360, I::FillOrigin::Top, true, 0.0f, 0.0f, {500, 500}, {0, 0}},
        {"beyond full is full", I::FillMethod::Vertical, I::FillOrigin::Bottom, true, 1.5f, 1.0f, {0, 45}, {0, 60}},
    };
    Image& image = Picture({200, 100});
    image.imageType = I::Type::Filled;
    for (auto& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        image.BuildMesh(mesh, 1);
        // An eighth of the clock must cover 2500 units: the triangle (0, 0), (-100, 0), (-100,
        // 50), which ends exactly at the picture's corner. A plain 45 degree cut would cover 3750,
        // so the hand has to turn as in a square stretched to the picture.
        EXPECT_NEAR(Area(mesh), c.share * 200 * 100, 1) << c.what;
        // An empty fill has no inside, so the point in that row is only a filler.
        if (c.share > 0) {
            EXPECT_TRUE(Covers(mesh, c.inside)) << c.what;
        }
        // This also runs for the empty clock, where even a flat triangle left at the centre would
        // count as covering (0, 0).
        EXPECT_FALSE(Covers(mesh, c.outside)) << c.what;
    }
}

TEST_F(GraphicMeshTest, SlicedPicturesKeepTheirBorders) {
    Image& image = Picture({200, 100});
    image.sprite = FramedSprite();
    image.imageType = Image::Type::Sliced;
    image.BuildMesh(mesh, 1);
    // Nine pieces of two triangles each. It is an assertion because the lines below index into the
    // vertices.
    ASSERT_EQ(mesh.indices.size(), 9u * 6u);
    // The lower-left piece is one border wide and high; the texture's corner maps onto it.
    EXPECT_EQ(mesh.vertices[0].position, (Vec2{-100, -50}));
    // Vertices 0 and 2 are opposite corners of a piece. A border of 8 texture pixels takes 8 units
    // here: -100 + 8 = -92 and -50 + 8 = -42.
    EXPECT_EQ(mesh.vertices[2].position, (Vec2{-92, -42}));
    EXPECT_EQ(mesh.vertices[2].uv, (Vec2{8.0f / 40, 8.0f / 20}));
    EXPECT_NEAR(Area(mesh), 200 * 100, 1e-2);

    // Filled halfway from the left, it keeps its rounded start and is cut at the middle.
    image.imageType = Image::Type::Filled;
    // Method and origin are not set, so this part relies on an Image's defaults filling from the
    // left.
    image.fillAmount = 0.5f;
    image.BuildMesh(mesh, 1);
    EXPECT_EQ(mesh.vertices[2].position, (Vec2{-92, -42}));
    EXPECT_NEAR(Area(mesh), 100 * 100, 1e-2);
    for (const Vertex& v : mesh.vertices) EXPECT_LE(v.position.x, 0.0f);

    // Smaller than its borders: they squeeze, nothing pokes out.
    image.imageType = Image::Type::Sliced;
    image.transform().SetSizeDelta({10, 40});
    image.BuildMesh(mesh, 1);
    // Two borders of 8 need 16 units but only 10 are there. Unsqueezed, the columns would run from
    // -5 to 3, back to -3 and on to 5: all within the limits checked below, yet 22 units of width
    // in total, which only the area reveals.
    EXPECT_NEAR(Area(mesh), 10 * 40, 1e-2);
    for (const Vertex& v : mesh.vertices) EXPECT_LE(std::fabs(v.position.x), 5.0f);
}

TEST_F(GraphicMeshTest, PreserveAspectFitsThePictureInside) {
    Image& image = Picture({200, 200});
    image.sprite = FramedSprite();  // twice as wide as high
    image.preserveAspect = true;
    image.BuildMesh(mesh, 1);
    // The scale is the smaller of 200 / 40 and 200 / 20, so 5. That makes 200 x 100, centred with
    // 50 units free above and below.
    EXPECT_EQ(mesh.vertices[0].position, (Vec2{-100, -50}));
    EXPECT_EQ(mesh.vertices[2].position, (Vec2{100, 50}));
}

TEST_F(GraphicMeshTest, TextIsRasterisedOnceUntilItChanges) {
    Text& text = Label({400, 100}, "Hello");
    text.BuildMesh(mesh, 1);
    Texture* first = mesh.texture;
    ASSERT_NE(first, nullptr);
    text.color = text.color->WithAlpha(0.5f);  // fading is done when drawing
    text.BuildMesh(mesh, 1);
    // The same texture object shows that nothing was rasterised again; the new alpha travels in
    // the vertex colours instead.
    EXPECT_EQ(mesh.texture, first);
    EXPECT_FLOAT_EQ(mesh.vertices[0].color.a, 0.5f);
    // Read now, since the next build may discard the old texture.
    const int helloWidth = first->width();
    text.text = "Hello there";
    text.BuildMesh(mesh, 1);
    ASSERT_NE(mesh.texture, nullptr);
    EXPECT_GT(mesh.texture->width(), helloWidth);
    text.text = "";
    text.BuildMesh(mesh, 1);
    EXPECT_TRUE(mesh.empty());
}

TEST_F(GraphicMeshTest, TextWrapsInsideItsRectangleAndBreaksAtNewLines) {
    Text& text = Label({200, 300}, "Congratulations! You got all the items");
    text.BuildMesh(mesh, 1);
    ASSERT_NE(mesh.texture, nullptr);
    EXPECT_LE(mesh.texture->width(), 200);
    // At least two lines, with two pixels of slack.
    EXPECT_GE(mesh.texture->height(), 2 * Fonts::LineHeight(30, false) - 2);

    text.wordWrap = false;
    text.BuildMesh(mesh, 1);
    EXPECT_GT(mesh.texture->width(), 200);

    // "\n" typed as two characters in a scene file breaks the line like a real one.
    text.text = "Congratulations!\\nYou got all the items";
    text.BuildMesh(mesh, 1);
    const int typed = mesh.texture->height();
    text.text = "Congratulations!\nYou got all the items";
    text.BuildMesh(mesh, 1);
    EXPECT_EQ(typed, mesh.texture->height());
    // Equal heights alone would also accept two equally wrong results; this rules out a third
    // line.
    EXPECT_LT(mesh.texture->height(), 3 * Fonts::LineHeight(30, false));
}

TEST_F(GraphicMeshTest, TextSitsInItsRectangleByItsAlignment) {
    Text& text = Label({400, 200}, "Hi");
    struct Case {
        Alignment alignment;
        Vec2 fraction;  // where the letters' box sits in the free space
    } cases[] = {{Alignment::UpperLeft, {0, 1}}, {Alignment::MiddleCenter, {0.5f, 0.5f}}, {Alignment::LowerRight, {1, 0}}};
    for (auto& c : cases) {
        text.alignment = c.alignment;
        text.BuildMesh(mesh, 1);
        const Vec2 size{float(mesh.texture->width()), float(mesh.texture->height())};
        // The free space is what the label leaves around the letters, and the fraction says how
        // much of it lies to the left and below. A 40 x 34 texture in the middle would start at
        // -200 + 360 * 0.5 = -20 and -100 + 166 * 0.5 = -17.
        const Vec2 expected{-200 + (400 - size.x) * c.fraction.x, -100 + (200 - size.y) * c.fraction.y};
        EXPECT_NEAR(mesh.vertices[0].position.x, expected.x, 0.5);  // on whole pixels
        EXPECT_NEAR(mesh.vertices[0].position.y, expected.y, 0.5);
    }
}

TEST_F(GraphicMeshTest, BestFitPicksTheLargestSizeThatFits) {
    Text& text = Label({300, 60}, "Shopping list");
    text.bestFit = true;
    text.bestFitMinSize = 10;
    text.bestFitMaxSize = 200;
    text.BuildMesh(mesh, 1);
    const int fitted = text.shownFontSize();
    // Strictly between the limits, so the size was found by fitting and not by stopping at either
    // end.
    EXPECT_GT(fitted, 10);
    EXPECT_LT(fitted, 200);
    const TextSize at = MeasureText("Shopping list", fitted, false, 300);
    const TextSize above = MeasureText("Shopping list", fitted + 1, false, 300);
    EXPECT_TRUE(at.width <= 300 && at.height <= 60);
    // One size larger must fail in at least one direction. Wrapping can keep the width within 300
    // while an added line breaks the height.
    EXPECT_FALSE(above.width <= 300 && above.height <= 60);
}

TEST_F(GraphicMeshTest, TheStateDumpShowsColourFillAndText) {
    Image& image = Picture({10, 10});
    image.color = {1, 0.5f, 0, 1};
    image.fillAmount = 0.25f;
    Text& text = Label({10, 10}, "3 apples");
    nlohmann::json i, t;
    image.DumpState(i);
    text.DumpState(t);
    // The chosen values are exact in binary, so floats compare equal to the doubles here; 0.1f
    // would not.
    EXPECT_EQ(i["color"], nlohmann::json::array({1.0, 0.5, 0.0, 1.0}));
    EXPECT_EQ(i["fill"], 0.25);
    EXPECT_EQ(t["text"], "3 apples");
    EXPECT_TRUE(t.contains("color"));
}

}  // namespace
}  // namespace md::test
