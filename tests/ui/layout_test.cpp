// SPDX-License-Identifier: MIT
#include "UiFixture.h"
#include "engine/ui/GridLayout.h"

namespace md::test {
namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, GridPlacesItsChildrenInCells) {
    using G = GridLayout;
    // A 300 x 300 grid of 100 x 50 cells, 10 apart sideways and 5 up and down; five children.
    struct Case {
        const char* what;
        G::Constraint constraint;
        int count;
        G::Axis axis;
        G::Corner corner;
        Alignment alignment;
        Vec2 expected[5];  // centres of the children in the grid's space
    } cases[] = {
        {"as many as fit, rows first", G::Constraint::Flexible, 0, G::Axis::Horizontal, G::Corner::UpperLeft, Alignment::UpperLeft,
         {{-100, 125}, {10, 125}, {-100, 70}, {10, 70}, {-100, 15}}},
        {"three columns, centred", G::Constraint::FixedColumnCount, 3, G::Axis::Horizontal, G::Corner::UpperLeft,
         Alignment::MiddleCenter, {{-110, 27.5f}, {0, 27.5f}, {110, 27.5f}, {-110, -27.5f}, {0, -27.5f}}},
        {"one row filled column by column", G::Constraint::FixedRowCount, 1, G::Axis::Vertical, G::Corner::UpperLeft,
         Alignment::UpperLeft, {{-100, 125}, {10, 125}, {120, 125}, {230, 125}, {340, 125}}},
        {"two columns from the lower right", G::Constraint::FixedColumnCount, 2, G::Axis::Horizontal, G::Corner::LowerRight,
         Alignment::UpperLeft, {{10, 15}, {-100, 15}, {10, 70}, {-100, 70}, {10, 125}}},
    };
    for (auto& c : cases) {
        Engine::Reset();
        auto& grid = MakeRect("Grid", MakeCanvas(), {0, 0}, {300, 300});
        auto& layout = grid.AddComponent<GridLayout>();
        layout.cellSize = {100, 50};
        layout.spacing = {10, 5};
        layout.constraint = c.constraint;
        layout.constraintCount = c.count;
        layout.startAxis = c.axis;
        layout.startCorner = c.corner;
        layout.childAlignment = c.alignment;
        std::vector<SceneObject*> cells;
        for (int i = 0; i < 5; ++i) cells.push_back(&MakeRect("Cell" + std::to_string(i), grid, {999, 999}, {1, 1}));
        auto& hidden = MakeRect("Hidden", grid, {999, 999}, {1, 1});
        hidden.transform().SetSiblingIndex(2);
        hidden.SetActive(false);  // inactive children take no cell
        Frames();
        for (int i = 0; i < 5; ++i) {
            const Transform& t = cells[i]->transform();
            const Vec2 centre = t.localPosition().xy() + t.rectMin() + t.rectSize() * 0.5f;
            EXPECT_NEAR(centre.x, c.expected[i].x, 1e-3) << c.what << ", child " << i;
            EXPECT_NEAR(centre.y, c.expected[i].y, 1e-3) << c.what << ", child " << i;
            EXPECT_EQ(t.rectSize(), (Vec2{100, 50})) << c.what;
        }
    }
}

// The canvas stands 100 units in front of the camera at (0, 0, -10), 10 world units to its 720.
TEST_F(LayoutTest, AnchorsGiveWorldPositionsOnTheCanvas) {
    Camera& camera = MakeCamera();
    auto& canvas = MakeCanvas();
    auto& frame = MakeRect("Frame", canvas, {0, 0}, {0, 0});
    frame.transform().SetAnchors({0, 0}, {1, 1});
    frame.transform().SetOffsetMin({10, 20});
    frame.transform().SetOffsetMax({-30, -40});
    auto& badge = MakeRect("Badge", canvas, {-20, -20}, {100, 50});
    badge.transform().SetAnchors({1, 1}, {1, 1});
    badge.transform().SetPivot({1, 1});
    Frames();

    const float k = 10.0f / 720.0f;
    auto near = [](Vec3 a, Vec3 e) { return Vec3::Distance(a, e) < 1e-4f; };
    EXPECT_TRUE(near(canvas.transform().position(), {0, 0, 90}));
    EXPECT_EQ(canvas.transform().rectSize(), (Vec2{1280, 720}));
    EXPECT_EQ(frame.transform().rectSize(), (Vec2{1240, 660}));
    EXPECT_TRUE(near(frame.transform().position(), {-10 * k, -10 * k, 90}));
    // The badge's upper-right corner sits 20 units in from the canvas's upper-right corner...
    const Vec3 corner = badge.transform().TransformPoint({0, 0, 0});
    EXPECT_TRUE(near(corner, {620 * k, 340 * k, 90}));
    // ... which is where the camera puts that screen pixel at depth 100.
    EXPECT_TRUE(near(camera.ScreenToWorldPoint({1260, 700, 100}), corner));

    // A square screen makes a square canvas as wide as the reference, so the badge keeps its
    // corner; the camera moving takes the canvas along.
    Screen::SetSize(1000, 1000);
    camera.transform().SetPosition({3, 2, -10});
    Frames();
    EXPECT_EQ(canvas.transform().rectSize(), (Vec2{1280, 1280}));
    EXPECT_TRUE(near(badge.transform().TransformPoint({0, 0, 0}), {3 + 620 * k, 2 + 620 * k, 90}));
    EXPECT_TRUE(near(camera.ScreenToWorldPoint({984.375f, 984.375f, 100}), badge.transform().TransformPoint({0, 0, 0})));
    // A wide one keeps the height and widens the canvas.
    Screen::SetSize(2560, 1080);
    Frames();
    EXPECT_EQ(canvas.transform().rectSize(), (Vec2{720.0f * 2560 / 1080, 720}));
}

}  // namespace
}  // namespace md::test
