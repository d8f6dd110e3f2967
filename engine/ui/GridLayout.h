// SPDX-License-Identifier: MIT
#pragma once
// Lays out the active children of its object in a grid of equal cells, every frame before the
// pointer is handled and before drawing, in canvas units. Children get their anchors at the top
// left, their size set to the cell size and their position set to their cell.

#include "engine/core/Registry.h"
#include "engine/ui/Alignment.h"
#include "engine/core/EnumCodec.h"

namespace md {

class GridLayout : public Component {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };  // the direction cells fill first
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Alignment childAlignment = Alignment::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    static void Describe(TypeInfo<GridLayout>& t);
    void Awake() override;
    // Places the children now.
    void Apply();
};

// Every enabled grid of the loaded scenes, parents before their children.
void ApplyAllLayouts();

inline constexpr std::pair<std::string_view, GridLayout::Corner> kCornerNames[] = {
    {"UpperLeft", GridLayout::Corner::UpperLeft},
    {"UpperRight", GridLayout::Corner::UpperRight},
    {"LowerLeft", GridLayout::Corner::LowerLeft},
    {"LowerRight", GridLayout::Corner::LowerRight}};
inline constexpr std::pair<std::string_view, GridLayout::Axis> kAxisNames[] = {
    {"Horizontal", GridLayout::Axis::Horizontal}, {"Vertical", GridLayout::Axis::Vertical}};
inline constexpr std::pair<std::string_view, GridLayout::Constraint> kConstraintNames[] = {
    {"Flexible", GridLayout::Constraint::Flexible},
    {"FixedColumnCount", GridLayout::Constraint::FixedColumnCount},
    {"FixedRowCount", GridLayout::Constraint::FixedRowCount}};

template <>
struct Codec<GridLayout::Corner> : NamedEnumCodec<GridLayout::Corner, kCornerNames> {};
template <>
struct Codec<GridLayout::Axis> : NamedEnumCodec<GridLayout::Axis, kAxisNames> {};
template <>
struct Codec<GridLayout::Constraint> : NamedEnumCodec<GridLayout::Constraint, kConstraintNames> {};

}  // namespace md
