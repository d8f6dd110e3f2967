// SPDX-License-Identifier: MIT
#include "games/everyday/shopping/ShoppingArt.h"

#include <cmath>

#include "art/Palette.h"
#include "engine/render/PaintKit.h"

// The shop's props: the shelves and the till with its drawer. "shelf" carries nine-slice borders
// and stretches sideways.

namespace md {
namespace {

using namespace raster;
using namespace paint;

// Shapes here are distance functions, negative inside, and y grows downwards. The board spans y 6
// to 58, with its top face above y 22 and its front below.
DrawnPicture Shelf() {
    constexpr float w = 256, l = 4, rt = w - 4, top = 6, front = 22, bottom = 58, radius = 8;
    Raster r(256, 72);
    auto board = Box(l, top, rt, bottom, radius);
    DropShadow(r, board, {0, 6}, 5, 0.35f);
    r.Fill(board, [&](Vec2 p) {
        // The top face blends at most halfway to the shelf colour: at y 14 SmoothStep gives 0.5,
        // so the share is 0.25.
        if (p.y < front) return Color::Lerp(palette::wood_light, palette::shelf, SmoothStep(top, front, p.y) * 0.5f);
        const float grain = 0.5f + 0.5f * std::sin(p.y * 0.9f + 2.5f * std::sin(p.x * 0.045f) + std::sin(p.x * 0.13f));
        Color c = Color::Lerp(palette::shelf, palette::wood, 0.25f + 0.25f * grain);
        return Color::Lerp(c, palette::shelf_edge, SmoothStep(bottom - 10, bottom, p.y));
    });
    // Negative only for y between 21 and 23, which draws a line two units thick where top and
    // front meet; the intersection clips it to the rounded board.
    r.Fill([&](Vec2 p) { return Intersect(std::fabs(p.y - front) - 1.0f, board(p)); }, palette::shelf_edge.WithAlpha(0.6f));
    // Left and right borders both come to 16 (4 + 8 + 4), so the rounded ends lie outside the part
    // that stretches.
    return {r.ToSurface(), {l + radius + 4, 0, w - rt + radius + 4, 0}};
}

// The highlight sits up and to the left: for radius 9.5 it is shifted by (-2.85, -3.8) and has a
// radius of 2.66.
void Key(Raster& r, Vec2 c, float radius, Color colour) {
    RaisedPart(r, [&](Vec2 p) { return Circle(p, c, radius); }, colour, c.y - radius, c.y + radius, 3);
    r.Fill([&](Vec2 p) { return Circle(p, c + Vec2{-radius * 0.3f, -radius * 0.4f}, radius * 0.28f); }, Color::White().WithAlpha(0.7f));
}

void Coin(Raster& r, Vec2 c, float radius) {
    r.Fill([&](Vec2 p) { return Circle(p, c, radius); }, palette::gold);
    r.Fill([&](Vec2 p) { return Circle(p, c - Vec2{0, 1.5f}, radius - 2); }, palette::coin);
    r.Fill([&](Vec2 p) { return Ring(p, c - Vec2{0, 1.5f}, radius * 0.55f, 2); }, palette::gold);
}

// Painted from back to front, and the order matters: the display and the keyboard hide the two
// ends of the post, and the cabinet covers the keyboard's lower edge.
DrawnPicture CashRegister() {
    Raster r(256, 256);
    FloorShadow(r, {128, 240}, {112, 12});
    // display on its post
    r.Fill([](Vec2 p) { return RoundedBox(p, {128, 86}, {12, 14}, 3); }, palette::stone);
    RaisedPart(r, Box(66, 22, 190, 80, 16), palette::ocean, 22, 80);
    r.Fill([](Vec2 p) { return RoundedBox(p, {128, 47}, {46, 16}, 7); }, Color::Hex(0xC8F7D0));
    for (float x : {100.0f, 119.0f, 138.0f, 157.0f})
        r.Fill([&](Vec2 p) { return RoundedBox(p, {x, 47}, {5, 9}, 2.5f); }, palette::grass_dark);
    // sloping keyboard with big friendly keys
    static constexpr Vec2 slope[] = {{54, 100}, {202, 100}, {220, 172}, {36, 172}};
    // Subtracting 8 grows the polygon by 8 on each side and rounds its corners, which is why the
    // shading range is 92 to 180 for points at 100 to 172.
    RaisedPart(r, [](Vec2 p) { return Polygon(p, slope) - 8; }, palette::candy_pink, 92, 180, 8);
    const Color keys[] = {palette::sunshine, palette::mint, palette::sky, palette::tangerine, palette::lavender};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // Key spacing widens from 30 to 34 to 38 down the rows, following the slope of the
            // keyboard.
            const float y = 114 + row * 20.0f, spread = 30 + row * 4.0f;
            // Neighbouring keys never share a colour: the index moves by 2 along a row and by 1
            // down a column, modulo 5. The first row takes 0, 2, 4, 1.
            Key(r, {128 + (col - 1.5f) * spread, y}, 9.5f, keys[(row + col * 2) % 5]);
        }
    // drawer cabinet with a handle
    RaisedPart(r, Box(22, 170, 234, 238, 14), palette::tangerine, 170, 238, 8);
    r.Fill([](Vec2 p) { return Intersect(std::fabs(p.y - 180) - 1.0f, RoundedBox(p, {128, 200}, {100, 28}, 10)); },
           Shade(palette::tangerine, 0.8f));
    RaisedPart(r, Box(96, 194, 160, 212, 9), palette::cream, 194, 212, 4);
    return {r.ToSurface()};
}

DrawnPicture CashDrawer() {
    Raster r(256, 112);
    FloorShadow(r, {128, 100}, {112, 9});
    // the open tray seen from the front and a little from above
    static constexpr Vec2 tray[] = {{36, 8}, {220, 8}, {236, 60}, {20, 60}};
    // Grown by 6 here and shrunk by 2 in the next fill, the same outline leaves a rim about 8 wide
    // around the inside of the tray.
    r.Fill([](Vec2 p) { return Polygon(p, tray) - 6; }, Shade(palette::tangerine, 0.7f));
    r.Fill([](Vec2 p) { return Polygon(p, tray) + 2; },
           [](Vec2 p) { return Shade(palette::wood_dark, Lerp(0.7f, 1.0f, SmoothStep(8, 60, p.y))); });
    // The dividers fan out towards the front: the one at 70 runs from x 68.8 at the back to 61.9,
    // the one at 162 from 162.7 to 166.8.
    for (float x : {70.0f, 116.0f, 162.0f})
        r.Fill([&](Vec2 p) { return Capsule(p, {x + (x - 128) * 0.02f, 10}, {x + (x - 128) * 0.14f, 56}, 3); },
               Shade(palette::tangerine, 0.85f));
    // notes on the left, coins on the right
    r.Fill([](Vec2 p) { return RoundedBox(p, {50, 40}, {20, 16}, 3); }, palette::grass);
    r.Fill([](Vec2 p) { return Circle(p, {50, 40}, 6); }, palette::grass_dark);
    r.Fill([](Vec2 p) { return RoundedBox(p, {94, 38}, {17, 15}, 3); }, palette::mint);
    for (Vec2 c : {Vec2{138, 40}, Vec2{146, 30}, Vec2{186, 42}, Vec2{196, 32}, Vec2{182, 26}}) Coin(r, c, 10);
    // Painted after the tray and the money so that the drawer's front covers the tray's lower
    // edge.
    RaisedPart(r, Box(14, 58, 242, 98, 12), palette::tangerine, 58, 98, 7);
    RaisedPart(r, Box(100, 70, 156, 84, 7), palette::cream, 70, 84, 3);
    return {r.ToSurface()};
}

}  // namespace

void RegisterShoppingArt() {
    Shapes::Register("shelf", Shelf);
    Shapes::Register("cash_register", CashRegister);
    Shapes::Register("cash_drawer", CashDrawer);
}

}  // namespace md
