// SPDX-License-Identifier: MIT
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Scene.h"

namespace md {

// Arranges an object's active children in equal cells by overwriting their rectangles. Apply
// counts the children, derives columns and rows from the constraint, places the used block inside
// the rectangle and then writes one cell per child. ApplyAllLayouts runs this for enabled grids,
// outer ones first, because an inner grid reads the size its parent has just set.
void GridLayout::Describe(TypeInfo<GridLayout>& t) {
    t.field("cellSize", &GridLayout::cellSize)
        .field("spacing", &GridLayout::spacing)
        .field("startCorner", &GridLayout::startCorner)
        .field("startAxis", &GridLayout::startAxis)
        .field("childAlignment", &GridLayout::childAlignment)
        .field("constraint", &GridLayout::constraint)
        .field("constraintCount", &GridLayout::constraintCount);
}

void GridLayout::Awake() { transform().EnsureRect(); }

void GridLayout::Apply() {
    std::vector<Transform*> cells;
    // Destroyed and inactive children take no cell, so the ones after them close the gap.
    for (const auto& child : transform().children())
        if (!child->destroyed() && child->activeSelf()) cells.push_back(&child->transform());
    const int n = static_cast<int>(cells.size());
    if (n == 0) return;

    const Vec2 size = transform().rectSize();
    const Vec2 pitch = cellSize + spacing;
    // Keeps the divisors below at 1 or more when constraintCount is zero or negative.
    const int fixed = std::max(1, constraintCount);
    int columns = 1, rows = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = fixed;
            rows = (n + columns - 1) / columns;
            break;
        case Constraint::FixedRowCount:
            rows = fixed;
            columns = (n + rows - 1) / rows;
            break;
        case Constraint::Flexible:  // as many as fit the rectangle
            // The last cell needs no gap after it, so one spacing is added to the width. With
            // width 320, cells of 100 and spacing 10, 330 / 110 gives 3 columns; 320 / 110 would
            // give 2. The 0.001 absorbs rounding.
            columns = pitch.x > 0 ? std::max(1, int(std::floor((size.x + spacing.x + 0.001f) / pitch.x))) : 1;
            rows = pitch.y > 0 ? std::max(1, int(std::floor((size.y + spacing.y + 0.001f) / pitch.y))) : 1;
            break;
    }
    // Cells along the first-filled direction, and the grid actually used by n children.
    const int perLine = startAxis == Axis::Horizontal ? columns : rows;
    const int lines = (n + perLine - 1) / perLine;
    // Two children in a grid of five columns use two, so the alignment centres those two and not
    // the empty columns.
    const int usedColumns = startAxis == Axis::Horizontal ? std::min(columns, n) : std::min(columns, lines);
    const int usedRows = startAxis == Axis::Horizontal ? std::min(rows, lines) : std::min(rows, n);
    const Vec2 used{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                    usedRows * cellSize.y + (usedRows - 1) * spacing.y};
    // The block of cells sits in the rectangle by the child alignment (measured from the top left).
    const Vec2 f = AlignmentFraction(childAlignment);
    // Here y runs down from the top edge, hence 1 - f.y: a fraction of 1 leaves no space above the
    // block.
    const Vec2 start{(size.x - used.x) * f.x, (size.y - used.y) * (1 - f.y)};
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        int column = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int row = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        Transform& cell = *cells[i];
        cell.EnsureRect();
        RectData r = cell.rect();
        // With both anchors at the parent's top left, sizeDelta is the cell's full size and
        // positions below the top are negative.
        r.anchorMin = r.anchorMax = {0, 1};
        r.sizeDelta = cellSize;
        const float left = start.x + column * pitch.x, top = start.y + row * pitch.y;
        // The position is that of the pivot, not of the corner. For a cell of 100 by 100 at left
        // 100, top 0 with a centred pivot it is (150, -50).
        r.anchoredPosition = {left + cellSize.x * r.pivot.x, -(top + cellSize.y * (1 - r.pivot.y))};
        cell.SetRect(r);
    }
}

void ApplyAllLayouts() {
    // Pre-order: a grid's cells get their size before grids inside them lay out.
    Find::ForEachObject(
        [](SceneObject& o) {
            for (GridLayout* g : o.GetComponents<GridLayout>())
                if (g->enabled()) g->Apply();
        },
        false);
}

}  // namespace md
