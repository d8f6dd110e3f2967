// SPDX-License-Identifier: MIT
#include "games/everyday/cleanup/RoomCleanUpArt.h"

#include <cmath>

#include "art/Palette.h"
#include "engine/render/PaintKit.h"

// The pictures of the room clean-up game: the room's furniture, the four kinds of dirt and the
// two tools the emoji font has no glyph for. Spots are painted at full strength; the game fades
// them through their colour's alpha.

namespace md {
namespace {

using namespace raster;
using namespace paint;

using Picture = DrawnPicture;

// A line drawn as a chain of round-ended strokes through `points`.
template <size_t N>
float Stroke(Vec2 p, const Vec2 (&points)[N], float width) {
    // Starts above any distance in these pictures so that the first segment replaces it. N points
    // give N - 1 segments. Taking the minimum makes one shape of them, so a translucent ink does
    // not get darker where two segments overlap.
    float d = 1e9f;
    for (size_t i = 0; i + 1 < N; ++i) d = std::min(d, Capsule(p, points[i], points[i + 1], width));
    return d;
}

Picture DustBunny() {
    Raster r(176, 120);
    // A flat ellipse with five puffs of radius 24 around it. SmoothUnion melts the joints over 10
    // units, where a plain minimum would leave creases between the puffs.
    auto fluff = [](Vec2 p) {
        float d = Ellipse(p, {88, 74}, {62, 30});
        for (Vec2 c : {Vec2{48, 62}, Vec2{82, 46}, Vec2{118, 50}, Vec2{140, 72}, Vec2{36, 84}})
            d = SmoothUnion(d, Circle(p, c, 24), 10);
        return d;
    };
    // The shadow goes down first, because each later fill paints over what is already there.
    r.Soft([](Vec2 p) { return Ellipse(p, {88, 104}, {70, 10}); }, 6, kShadowInk.WithAlpha(0.25f));
    // A fuzzy rim, then the body lighter towards the top.
    r.Soft(fluff, 5, palette::silver);
    // Distances are negative inside a shape, so adding 5 moves the edge 5 units inwards and leaves
    // that much of the silver rim showing. The colour follows y, which grows downwards: the
    // lighter tone down to 30, an even mix at 65, full stone from 100.
    r.Fill([&](Vec2 p) { return fluff(p) + 5; }, [](Vec2 p) {
        return Color::Lerp(Color::Hex(0xC9C4CF), palette::stone, SmoothStep(30, 100, p.y));
    });
    // Hairs and crumbs caught in it.
    const Vec2 hair1[] = {{40, 52}, {58, 40}, {76, 46}, {92, 36}};
    const Vec2 hair2[] = {{100, 80}, {118, 70}, {136, 82}, {150, 70}};
    r.Fill([&](Vec2 p) { return Stroke(p, hair1, 1.4f); }, palette::charcoal.WithAlpha(0.55f));
    r.Fill([&](Vec2 p) { return Stroke(p, hair2, 1.4f); }, palette::charcoal.WithAlpha(0.55f));
    for (Vec2 c : {Vec2{70, 80}, Vec2{110, 60}, Vec2{60, 66}, Vec2{128, 88}, Vec2{92, 92}})
        r.Fill([&](Vec2 p) { return Circle(p, c, 3); }, palette::charcoal.WithAlpha(0.45f));
    return {r.ToSurface()};
}

Picture WallCrack() {
    Raster r(176, 176);
    // Plaster broken off around the crack, showing the bricks' colour beneath.
    static constexpr Vec2 patch[] = {{38, 40}, {84, 22}, {136, 38}, {152, 88}, {130, 140}, {80, 156}, {34, 128}, {24, 80}};
    // Subtracting 4 pushes the outline out by 4 units and rounds the polygon's corners. The lambda
    // can use the patch without capturing it only because the array is static.
    auto hole = [](Vec2 p) { return Polygon(p, patch) - 4; };
    r.Soft(hole, 4, kShadowInk.WithAlpha(0.25f));
    r.Fill(hole, [](Vec2 p) { return Color::Lerp(Color::Hex(0xE2A27C), Color::Hex(0xC97B58), SmoothStep(20, 160, p.y)); });
    // Bricks in the hole.
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col) {
            // Odd rows shift by 17, half the column step of 34, to give a brick bond: the first
            // brick of row 0 is centred at x 40, that of row 1 at x 57.
            const float x = 40 + col * 34 + (row % 2) * 17, y = 40 + row * 24;
            // Adding 6 to the hole's distance cuts the bricks off 6 units inside its edge, so they
            // cannot spill onto the wall or under the pale rim drawn next.
            r.Fill([&](Vec2 p) { return Intersect(RoundedBox(p, {x, y}, {14, 9}, 3), hole(p) + 6); }, Color::Hex(0xB8553D));
        }
    // The absolute distance turns the outline into a band reaching 2.5 units to either side of the
    // edge, the broken rim of the plaster.
    r.Fill([&](Vec2 p) { return Intersect(std::fabs(hole(p)) - 2.5f, hole(p) - 2.5f); }, Color::Hex(0xF4EDE4));
    // The crack itself, running out of the hole.
    const Vec2 main[] = {{6, 20}, {40, 52}, {62, 58}, {86, 92}, {112, 98}, {128, 130}, {168, 160}};
    // The branch starts on the main crack's point {86, 92} and the twig on its point {62, 58}. If
    // one of those points moves, the matching start has to move with it or the side crack comes
    // loose.
    const Vec2 branch[] = {{86, 92}, {82, 122}, {96, 146}};
    const Vec2 twig[] = {{62, 58}, {74, 30}, {100, 14}};
    r.Fill([&](Vec2 p) { return Stroke(p, main, 3.2f); }, palette::charcoal);
    r.Fill([&](Vec2 p) { return Stroke(p, branch, 2.2f); }, palette::charcoal);
    r.Fill([&](Vec2 p) { return Stroke(p, twig, 2.0f); }, palette::charcoal);
    return {r.ToSurface()};
}

Picture CrayonScribble() {
    Raster r(224, 160);
    // Loops and zigzags in three crayons, the way a small artist decorates a wall.
    auto loops = [](Vec2 p) {
        float d = 1e9f;
        Vec2 last{18, 60};
        for (int i = 1; i <= 60; ++i) {
            // Five full turns in 60 steps make 12 steps, or 30 degrees each, per loop.
            const float t = i / 60.0f * 5 * 2 * kPi;
            // The centre moves 3 units right per step, 36 per loop, while the pen swings 16 to
            // either side. The swing is faster than the drift, so the line runs back over itself
            // and closes into loops; the last point lands at {182, 60}.
            const Vec2 next{18 + i * 3.0f + 16 * std::cos(t + kPi), 60 + 22 * std::sin(t)};
            d = std::min(d, Capsule(p, last, next, 3.2f));
            last = next;
        }
        return d;
    };
    const Vec2 zigzag[] = {{20, 118}, {44, 96}, {68, 128}, {92, 96}, {116, 128}, {140, 96}, {164, 128}, {188, 100}};
    r.Fill(loops, palette::berry);
    r.Fill([&](Vec2 p) { return Stroke(p, zigzag, 3.2f); }, palette::ocean);
    // A little sun in the corner with its rays.
    r.Fill([](Vec2 p) { return Ring(p, {190, 38}, 16, 3); }, palette::tangerine);
    // Eight rays 45 degrees apart, each from 24 to 34 units off the centre, which leaves a gap to
    // the ring of radius 16. The shape captures the loop's own variables by reference, so it
    // relies on Fill being done with it before the next turn.
    for (int i = 0; i < 8; ++i) {
        const Vec2 a = Polar({190, 38}, 24, i * 45.0f), b = Polar({190, 38}, 34, i * 45.0f);
        r.Fill([&](Vec2 p) { return Capsule(p, a, b, 2.6f); }, palette::tangerine);
    }
    return {r.ToSurface()};
}

Picture WaterPuddle() {
    Raster r(240, 120);
    // The three large ellipses flow into one another through SmoothUnion. The drops join through a
    // plain minimum instead, which keeps them round and apart from the puddle.
    auto water = [](Vec2 p) {
        float d = Ellipse(p, {120, 62}, {96, 32});
        d = SmoothUnion(d, Ellipse(p, {60, 70}, {46, 26}), 14);
        d = SmoothUnion(d, Ellipse(p, {178, 54}, {42, 24}), 14);
        return std::min({d, Circle(p, {22, 40}, 9), Circle(p, {222, 88}, 7), Circle(p, {200, 22}, 5)});
    };
    r.Fill(water, [](Vec2 p) { return Color::Lerp(palette::sky, palette::ocean, SmoothStep(20, 110, p.y)).WithAlpha(0.9f); });
    // Adding 3 before the absolute value moves the line inside the edge: it covers distances from
    // -5 to -1, so a strip of plain water is left outside it.
    r.Fill([&](Vec2 p) { return Intersect(std::fabs(water(p) + 3) - 2, water(p)); }, palette::sky_deep.WithAlpha(0.7f));
    // Reflections of the window.
    r.Fill([](Vec2 p) { return Ellipse(p, {96, 50}, {34, 7}); }, Color::White().WithAlpha(0.65f));
    r.Fill([](Vec2 p) { return Ellipse(p, {160, 44}, {14, 4}); }, Color::White().WithAlpha(0.55f));
    // Highlight for the separate drop at {22, 40}, set slightly up and to the left of its middle.
    r.Fill([](Vec2 p) { return Circle(p, {20, 37}, 3); }, Color::White().WithAlpha(0.7f));
    return {r.ToSurface()};
}

Picture PaintRoller() {
    Raster r(176, 176);
    // The roller across the top, dripping the wall's fresh paint, on a bent wire frame.
    const Vec2 wire[] = {{150, 44}, {162, 44}, {162, 82}, {96, 96}, {96, 112}};
    // The wire is painted before the roller and the handle, whose bodies then hide its two ends.
    r.Fill([&](Vec2 p) { return Stroke(p, wire, 4.5f); }, palette::silver);
    auto roller = [](Vec2 p) { return RoundedBox(p, {82, 44}, {68, 26}, 18); };
    DropShadow(r, roller, {0, 5}, 4, 0.3f);
    // The 18 and 70 are the roller's top and bottom edges, its centre 44 minus and plus the half
    // height 26. They have to follow when the shape is moved or resized; the handle's 110 and 170
    // come from 140 and 30 in the same way.
    RaisedPart(r, roller, palette::sky, 18, 70, 6);
    r.Fill([](Vec2 p) { return RoundedBox(p, {82, 34}, {60, 6}, 6); }, Color::White().WithAlpha(0.45f));
    // The drips start at y 66, above the roller's lower edge at 70, so that they grow out of it
    // without a gap.
    for (float x : {40.0f, 86.0f, 126.0f}) r.Fill([&](Vec2 p) { return Capsule(p, {x, 66}, {x, 78}, 4); }, palette::sky);
    auto handle = [](Vec2 p) { return RoundedBox(p, {96, 140}, {13, 30}, 12); };
    DropShadow(r, handle, {0, 4}, 3, 0.3f);
    RaisedPart(r, handle, palette::tangerine, 110, 170, 4);
    r.Fill([](Vec2 p) { return RoundedBox(p, {91, 132}, {3, 18}, 3); }, Color::White().WithAlpha(0.45f));
    return {r.ToSurface()};
}

Picture Mop() {
    Raster r(144, 224);
    // A wooden stick, a coloured clamp and a fluffy head of cotton strands.
    auto stick = [](Vec2 p) { return Capsule(p, {96, 14}, {70, 140}, 7); };
    DropShadow(r, stick, {0, 4}, 3, 0.3f);
    r.Fill(stick, [](Vec2 p) { return Color::Lerp(palette::wood_light, palette::wood, SmoothStep(0, 150, p.y)); });
    r.Fill([](Vec2 p) { return Capsule(p, {92, 18}, {68, 134}, 2); }, Color::White().WithAlpha(0.35f));
    for (int i = 0; i < 9; ++i) {
        // The roots stand 5 apart, from 48 to 88, and so fit under the clamp, which spans 40 to
        // 96. The tips stand 13.5 apart, from 18 to 126, which spreads the head into a fan.
        const float x0 = 48 + i * 5.0f, x1 = 18 + i * 13.5f;
        // Bends the strand's middle sideways by at most 6 units, by a different amount for each
        // strand so that they do not look ruled.
        const float wave = 6 * std::sin(i * 1.7f);
        const Vec2 strand[] = {{x0, 150}, {(x0 + x1) * 0.5f + wave, 182}, {x1, 212}};
        r.Fill([&](Vec2 p) { return Stroke(p, strand, 7); }, i % 2 ? palette::snow : palette::cream);
        // Shades only the outer 3.5 units of the strand: a point at distance -2 passes both tests,
        // one at -5 fails the second. This keeps neighbouring strands apart where they overlap.
        r.Fill([&](Vec2 p) { return Intersect(Stroke(p, strand, 7), -(Stroke(p, strand, 7) + 3.5f)); },
               palette::stone.WithAlpha(0.35f));
    }
    auto clamp = [](Vec2 p) { return RoundedBox(p, {68, 146}, {28, 12}, 6); };
    // Painted last so that it covers the lower end of the stick at y 140 and the roots of the
    // strands at y 150.
    RaisedPart(r, clamp, palette::grape, 134, 158, 4);
    return {r.ToSurface()};
}

Picture RoomWindow() {
    Raster r(256, 240);
    auto frame = Box(8, 8, 248, 212, 14);
    DropShadow(r, frame, {0, 6}, 6, 0.3f);
    RaisedPart(r, frame, palette::snow, 8, 212, 6);
    // Sky with a hill, seen through four panes.
    auto glass = Box(24, 24, 232, 192, 6);
    r.Fill(glass, [](Vec2 p) { return Color::Lerp(palette::sky_light, palette::sky, SmoothStep(24, 192, p.y)); });
    // The hills are large circles centred below the glass, so only their tops show: this one peaks
    // at y 130, the darker one at 150. Intersecting with the glass keeps them off the frame.
    r.Fill([&](Vec2 p) { return Intersect(glass(p), Circle(p, {200, 250}, 120)); }, palette::grass);
    r.Fill([&](Vec2 p) { return Intersect(glass(p), Circle(p, {40, 270}, 120)); }, palette::grass_dark);
    r.Fill([](Vec2 p) { return Capsule(p, {128, 24}, {128, 192}, 6); }, palette::snow);
    r.Fill([](Vec2 p) { return Capsule(p, {24, 108}, {232, 108}, 6); }, palette::snow);
    // One gleam in the upper left pane and one in the lower right. Each runs down and to the left
    // from its start, as from {52, 40} to {34, 66}.
    for (Vec2 c : {Vec2{52, 40}, Vec2{156, 120}})
        r.Fill([&](Vec2 p) { return Capsule(p, c, c + Vec2{-18, 26}, 4); }, Color::White().WithAlpha(0.45f));
    // The sill.
    auto sill = Box(0, 206, 256, 234, 8);
    // The sill starts at y 206, above the frame's lower edge at 212, and is painted later, so it
    // hides that edge.
    RaisedPart(r, sill, palette::wood_light, 206, 234, 6);
    return {r.ToSurface()};
}

Picture Bed() {
    Raster r(400, 240);
    FloorShadow(r, {206, 226}, {190, 12});
    // A post 32 units wide around x. The lower end is fixed at 226 so that headboard and footboard
    // stand on the same floor line; only the top differs.
    auto post = [](float x, float top) { return Box(x - 16, top, x + 16, 226, 10); };
    // Headboard with a heart, footboard, the frame between.
    auto head = post(36, 24);
    RaisedPart(r, head, palette::wood, 24, 226, 6);
    r.Fill([](Vec2 p) { return RoundedBox(p, {36, 70}, {10, 10}, 5); }, palette::wood_dark);
    auto foot = post(372, 110);
    RaisedPart(r, foot, palette::wood, 110, 226, 6);
    // Runs from inside the head post to inside the foot post, so no gap opens at either end.
    auto frameBar = Box(40, 168, 372, 196, 6);
    RaisedPart(r, frameBar, palette::wood_light, 168, 196, 5);
    // Mattress, pillow and a spotty blanket folded back at the head.
    auto mattress = Box(52, 128, 360, 172, 12);
    RaisedPart(r, mattress, palette::snow, 128, 172, 5);
    auto pillow = [](Vec2 p) { return RoundedBox(p, {100, 112}, {46, 22}, 18); };
    RaisedPart(r, pillow, palette::cream, 90, 134, 4);
    auto blanket = Box(150, 116, 362, 178, 14);
    RaisedPart(r, blanket, palette::lavender, 116, 178, 6);
    // Spots sit 34 apart and alternate between two heights: {178, 136}, {212, 154} and so on to
    // {348, 154}. Adding 4 to the blanket's distance would trim any spot that comes within 4 units
    // of its edge.
    for (int i = 0; i < 6; ++i)
        r.Fill([&](Vec2 p) { return Intersect(Circle(p, {178.0f + i * 34, i % 2 ? 154.0f : 136.0f}, 7), blanket(p) + 4); },
               palette::sunshine);
    // Shares the blanket's left, top and bottom edges and is painted over it, which also hides
    // nearly all of the first spot.
    auto fold = Box(150, 116, 184, 178, 12);
    RaisedPart(r, fold, palette::grape, 116, 178, 5);
    return {r.ToSurface()};
}

Picture Rug() {
    Raster r(360, 128);
    r.Soft([](Vec2 p) { return Ellipse(p, {180, 70}, {168, 50}); }, 6, kShadowInk.WithAlpha(0.2f));
    // Tassels at both ends, then rings of colour towards the middle.
    for (int i = 0; i < 9; ++i) {
        // Nine tassels from y 36 to 92; the middle one lies at 64, the centre height of the rings.
        const float y = 36 + i * 7.0f;
        r.Fill([&](Vec2 p) { return Capsule(p, {2, y}, {20, y}, 2); }, palette::cream);
        r.Fill([&](Vec2 p) { return Capsule(p, {340, y}, {358, y}, 2); }, palette::cream);
    }
    // Must stay sorted from largest to smallest. Each ellipse is filled whole and covers the
    // middle of the one before, so only a band of each colour is left; a larger one placed later
    // would hide those before it.
    const struct { float rx, ry; Color c; } rings[] = {
        {164, 52, palette::ocean}, {150, 44, palette::cream}, {134, 36, palette::tangerine},
        {116, 28, palette::sunshine}, {86, 18, palette::cherry}};
    for (const auto& ring : rings) r.Fill([&](Vec2 p) { return Ellipse(p, {180, 64}, {ring.rx, ring.ry}); }, ring.c);
    for (int i = 0; i < 12; ++i) {
        // Twelve dots, 30 degrees apart, on an ellipse of 142 by 40. That is halfway between the
        // second ring's 150 by 44 and the third's 134 by 36, so the dots run along the middle of
        // the cream band.
        const Vec2 c{180 + 142 * std::cos(i * kPi / 6), 64 + 40 * std::sin(i * kPi / 6)};
        r.Fill([&](Vec2 p) { return Circle(p, c, 4); }, palette::sunshine);
    }
    return {r.ToSurface()};
}

Picture DirtBlob() {
    Raster r(160, 160);
    auto mud = [](Vec2 p) {
        float d = Circle(p, {80, 84}, 42);
        d = SmoothUnion(d, Circle(p, {52, 62}, 28), 12);
        d = SmoothUnion(d, Circle(p, {110, 60}, 24), 12);
        d = SmoothUnion(d, Circle(p, {112, 104}, 28), 12);
        d = SmoothUnion(d, Circle(p, {48, 108}, 24), 12);
        // A plain minimum keeps the splashes as separate round drops, while the lobes above melt
        // together over 12 units.
        return std::min({d, Circle(p, {20, 38}, 8), Circle(p, {142, 26}, 7), Circle(p, {146, 136}, 9),
                         Circle(p, {24, 140}, 6), Circle(p, {86, 148}, 5)});
    };
    r.Fill(mud, [&](Vec2 p, float distance) {
        Color c = Color::Lerp(palette::mud, palette::mud_dark, SmoothStep(30, 150, p.y));
        // Darkens the rim: at the edge the colour is mixed half and half with the dark mud, and
        // the mix fades to nothing 4 units inside. The distance is negated because it is negative
        // inside the shape.
        return Color::Lerp(c, palette::mud_dark, 0.5f * (1.0f - SmoothStep(0, 4, -distance)));
    });
    r.Fill([](Vec2 p) { return Ellipse(p, {60, 58}, {14, 9}); }, palette::sand.WithAlpha(0.35f));
    r.Fill([](Vec2 p) { return Circle(p, {104, 54}, 5); }, palette::sand.WithAlpha(0.35f));
    r.Fill([](Vec2 p) { return Circle(p, {18, 35}, 2.5f); }, palette::sand.WithAlpha(0.4f));
    return {r.ToSurface()};
}

}  // namespace

// The painters above sit in an unnamed namespace, so this list is their only way out of it: a new
// picture stays unreachable until it gets a line here. The functions themselves are handed over,
// not finished surfaces.
void RegisterRoomCleanUpArt() {
    Shapes::Register("dust_bunny", DustBunny);
    Shapes::Register("wall_crack", WallCrack);
    Shapes::Register("crayon_scribble", CrayonScribble);
    Shapes::Register("water_puddle", WaterPuddle);
    Shapes::Register("paint_roller", PaintRoller);
    Shapes::Register("mop", Mop);
    Shapes::Register("room_window", RoomWindow);
    Shapes::Register("bed", Bed);
    Shapes::Register("rug", Rug);
    Shapes::Register("dirt_blob", DirtBlob);
}

}  // namespace md
