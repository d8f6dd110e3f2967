// SPDX-License-Identifier: MIT
#include "engine/render/Shapes.h"

#include "engine/core/NameTable.h"
#include "engine/render/PaintKit.h"

namespace md {
namespace {

using namespace raster;
using namespace paint;

using Picture = DrawnPicture;

// --- tinted bases ---

Picture Panel() {
    constexpr float l = 10, t = 8, rt = 150, b = 146, radius = 30, lip = 8;
    Raster r(160, 160);
    auto body = Box(l, t, rt, b, radius);
    DropShadow(r, body, {0, 5}, 6, 0.35f);
    PaintRaised(r, body, {lip, t, b - lip, 1.0f, 0.90f, 0.70f});
    // Rows run downward here, and the borders go left, bottom, right, top. The bottom one is
    // measured from the raised face's lower edge, b - lip = 138: its corners start to curve 30
    // rows higher, at 108, which gives 160 - 108 = 52. A smaller border would put part of the
    // curve in the stretched middle.
    return {r.ToSurface(), {l + radius, 160 - (b - lip) + radius, 160 - rt + radius, t + radius}};
}

Picture Popup() {
    constexpr float l = 16, t = 12, rt = 304, b = 298, radius = 48, lip = 12, inset = 18;
    constexpr float il = l + inset, it = t + inset, ir = rt - inset, ib = b - lip - inset, iradius = 32;
    Raster r(320, 320);
    auto body = Box(l, t, rt, b, radius);
    DropShadow(r, body, {0, 8}, 10, 0.35f);
    PaintRaised(r, body, {lip, t, b - lip, 1.0f, 0.94f, 0.70f});
    auto card = Box(il, it, ir, ib, iradius);
    r.Fill(card, [&](Vec2 p, float distance) {
        float v = 0.93f - 0.10f * (1.0f - SmoothStep(0, 14, p.y - it));  // shade under the top rim
        // Distance is negative inside the shape, so this darkens a 4-pixel band along the whole
        // edge, by up to 0.05.
        v -= 0.05f * (1.0f - SmoothStep(0, 4, -distance));
        return Grey(v);
    });
    // The inset card's corners reach further in than the body's, so they set the borders: 34 + 32
    // + 2 = 68 on the left, against 16 + 48 = 64 for the body.
    return {r.ToSurface(), {il + iradius + 2, 320 - ib + iradius + 2, 320 - ir + iradius + 2, it + iradius + 2}};
}

Picture Button() {
    constexpr float l = 12, t = 8, rt = 212, b = 112, radius = 44, lip = 12, cut = 52;
    Raster r(224, 128);
    auto body = Box(l, t, rt, b, radius);
    DropShadow(r, body, {0, 6}, 6, 0.35f);
    PaintRaised(r, body, {lip, t, b - lip, 0.92f, 0.80f, 0.60f});
    PaintGloss(r, Box(l, t, rt, b - lip, radius), 7, t, cut, 0.75f);
    // cut equals t + radius, 52, so one top border covers both the corner curve and the gloss.
    // With 72 at the bottom, only 4 of the 128 rows stretch.
    return {r.ToSurface(), {l + radius, 128 - (b - lip) + radius, 224 - rt + radius, cut}};
}

Picture ButtonRound() {
    constexpr Vec2 c{72, 66};
    constexpr float radius = 60, lip = 10;
    Raster r(144, 144);
    auto body = [&](Vec2 p) { return Circle(p, c, radius); };
    DropShadow(r, body, {0, 6}, 6, 0.35f);
    PaintRaised(r, body, {lip, c.y - radius, c.y + radius - lip, 0.92f, 0.80f, 0.60f});
    // Raised by half the lip and smaller by the same 5 pixels, this circle still touches the
    // body's top at row 6 but ends at 116, where the lip begins.
    PaintGloss(r, [&](Vec2 p) { return Circle(p, c - Vec2{0, lip * 0.5f}, radius - lip * 0.5f); }, 8, c.y - radius, c.y - 4, 0.75f);
    return {r.ToSurface()};
}

Picture StarShape() {
    constexpr Vec2 c{72, 72};
    const auto pts = StarPoints(c, 58, 29);
    Raster r(144, 144);
    // Taking 6 off the distance grows the outline by 6 and rounds its points, hence the 64 (58 +
    // 6) used below for the top.
    auto body = [&](Vec2 p) { return Polygon(p, pts) - 6; };
    DropShadow(r, body, {0, 5}, 5, 0.35f);
    PaintRaised(r, body, {7, c.y - 64, c.y + 52, 0.96f, 0.82f, 0.64f});
    // The larger of two distances is the overlap of two shapes: the star and the same star moved
    // up 7, which keeps the gloss off the lip.
    PaintGloss(r, [&](Vec2 p) { return std::max(body(p), body(p + Vec2{0, 7})); }, 9, c.y - 64, c.y - 2, 0.55f);
    return {r.ToSurface()};
}

Picture CircleShape() {
    Raster r(128, 128);
    r.Fill([](Vec2 p) { return Circle(p, {64, 64}, 62); }, Color::White());
    return {r.ToSurface()};
}

Picture SoftCircle() {
    Raster r(128, 128);
    r.Paint([](Vec2 p) {
        float t = 1.0f - Clamp01(Vec2::Distance(p, {64, 64}) / 64.0f);
        // Squaring makes the fade steep near the middle: halfway out, at 32 pixels, the alpha is
        // 0.25, and it reaches 0 at 64.
        return t * t;
    }, Color::White());
    return {r.ToSurface()};
}

Picture RingShape() {
    Raster r(128, 128);
    r.Fill([](Vec2 p) { return Ring(p, {64, 64}, 56, 12); }, Color::White());
    return {r.ToSurface()};
}

// The keyboard focus ring: sliced through its middle, so it rounds a square target's corners
// and becomes a long rounded frame round a wide card instead of stretching into an oval.
Picture FocusRing() {
    Picture ring = RingShape();
    // 63 from each side of the 128-pixel ring leaves a 2-pixel middle to stretch.
    ring.borders = {63, 63, 63, 63};
    return ring;
}

Picture BarBackground() {
    constexpr float l = 4, t = 4, rt = 156, b = 52, radius = 22, rim = 5;
    Raster r(160, 56);
    auto body = Box(l, t, rt, b, radius);
    r.Fill(body, Grey(1.0f));
    // The radius shrinks by the rim's width, so the rim stays equally thick round the corners.
    auto track = Box(l + rim, t + rim, rt - rim, b - rim, radius - rim);
    r.Fill(track, [&](Vec2 p, float distance) {
        // The track looks sunken: grey 0.34 at the top rising to 0.50 at the bottom, less up to
        // 0.08 within 5 pixels of its edge.
        return Grey(0.34f + 0.16f * SmoothStep(t + rim, b - rim, p.y) - 0.08f * (1.0f - SmoothStep(0, 5, -distance)));
    });
    return {r.ToSurface(), {l + radius, 56 - b + radius, 160 - rt + radius, t + radius}};
}

Picture BarFill() {
    constexpr float l = 1, t = 1, rt = 119, b = 39, radius = 16, lip = 4;
    Raster r(120, 40);
    auto body = Box(l, t, rt, b, radius);
    PaintRaised(r, body, {lip, t, b - lip, 0.98f, 0.82f, 0.66f});
    PaintGloss(r, Box(l, t, rt, b - lip, radius), 5, t, 17, 0.6f);
    // The vertical borders, 21 and 17, leave 2 of the 40 rows to stretch; the gloss ends at row
    // 17, inside the top border.
    return {r.ToSurface(), {l + radius, 40 - (b - lip) + radius, 120 - rt + radius, t + radius}};
}

Picture GradientVertical() {
    Raster r(8, 256);
    r.Paint([](Vec2) { return 1.0f; }, [](Vec2 p) { return Grey(Lerp(0.70f, 1.0f, SmoothStep(0, 256, p.y))); });
    return {r.ToSurface()};
}

Picture White() {
    Raster r(8, 8);
    r.Paint([](Vec2) { return 1.0f; }, Color::White());
    return {r.ToSurface()};
}

// --- icons ---

Picture Checkmark() {
    // Both strokes share the point (52, 90), so the bend is round and has no seam.
    return Icon([](Vec2 p) { return Union(Capsule(p, {28, 66}, {52, 90}, 12), Capsule(p, {52, 90}, {100, 36}, 12)); });
}

Picture Cross() {
    return Icon([](Vec2 p) { return Union(Capsule(p, {34, 34}, {94, 94}, 13), Capsule(p, {94, 34}, {34, 94}, 13)); });
}

float ArrowRight(Vec2 p) {
    static constexpr Vec2 head[] = {{64, 30}, {100, 64}, {64, 98}};
    // The shaft spans x 20 to 76 and the head starts at 64, so they overlap and join without a
    // gap.
    return Union(RoundedBox(p, {48, 64}, {28, 12}, 8), Polygon(p, head) - 7);
}

Picture ArrowRightIcon() { return Icon(ArrowRight); }
Picture ArrowLeftIcon() {
    // Mirrors the sample point about x = 64, which leaves distances unchanged.
    return Icon([](Vec2 p) { return ArrowRight({128 - p.x, p.y}); });
}

Picture PauseIcon() {
    return Icon([](Vec2 p) { return Union(RoundedBox(p, {44, 64}, {14, 40}, 8), RoundedBox(p, {84, 64}, {14, 40}, 8)); });
}

Picture PlayIcon() {
    static constexpr Vec2 tri[] = {{46, 34}, {96, 64}, {46, 94}};
    return Icon([](Vec2 p) { return Polygon(p, tri) - 9; });
}

Picture HomeIcon() {
    static constexpr Vec2 roof[] = {{64, 20}, {108, 58}, {20, 58}};
    return Icon([](Vec2 p) {
        float house = Union(Polygon(p, roof) - 6, RoundedBox(p, {64, 84}, {32, 26}, 8));
        house = Union(house, RoundedBox(p, {90, 34}, {7, 14}, 3));
        // The door is cut last, so it goes through everything joined before. It reaches row 112,
        // past the walls' end at 110, and so opens at the bottom.
        return Subtract(house, RoundedBox(p, {64, 96}, {10, 16}, 5));
    });
}

Picture ReplayIcon() {
    return Icon([](Vec2 p) {
        const Vec2 c{64, 68};
        const Vec2 q{p.x - c.x, c.y - p.y};  // y up, for the angles
        const Vec2 u1{std::cos(25 * kDeg2Rad), std::sin(25 * kDeg2Rad)}, u2{0, 1};
        auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
        // Negative inside the wedge between 25 and 90 degrees, where q lies anticlockwise of u1
        // and clockwise of u2. Both are unit vectors, so the cross products are distances in
        // pixels: q = (30, 30) gives max(-14.5, -30) = -14.5, inside the gap.
        const float gap = std::max(-cross(u1, q), -cross(q, u2));
        float arc = Subtract(Ring(p, c, 36, 16), gap);
        arc = Union(arc, Circle(p, Polar(c, 36, -25), 8));  // round tail
        static constexpr Vec2 head[] = {{58, 12}, {90, 32}, {58, 52}};
        // The head is centred on row 32, the ring's middle line at its top (68 - 36), and starts
        // at x = 58 to overlap the arc's cut end at 64.
        return Union(arc, Polygon(p, head) - 4);
    });
}

Picture Sparkle() {
    Raster r(96, 96);
    const Vec2 c{48, 48};
    // A faint glow, at most half opaque and gone 40 pixels out, goes down first so that the star
    // lands on top of it.
    r.Paint([&](Vec2 p) { float t = 1.0f - Clamp01(Vec2::Distance(p, c) / 40.0f); return t * t * 0.5f; }, Color::White());
    const Vec2 pts[] = {{48, 4}, {55, 41}, {92, 48}, {55, 55}, {48, 92}, {41, 55}, {4, 48}, {41, 41}};
    r.Fill([&](Vec2 p) { return Polygon(p, pts) - 1.5f; }, Color::White());
    return {r.ToSurface()};
}

struct EngineShape {
    std::string_view name;
    Shapes::Painter paint;
};

// The order here is the order in which Names() lists the engine's pictures.
constexpr EngineShape kEngineShapes[] = {
    {"panel", Panel}, {"popup", Popup}, {"button", Button}, {"button_round", ButtonRound},
    {"circle", CircleShape}, {"soft_circle", SoftCircle}, {"star_shape", StarShape}, {"ring", RingShape}, {"focus_ring", FocusRing},
    {"sparkle", Sparkle}, {"bar_bg", BarBackground}, {"bar_fill", BarFill}, {"gradient_vertical", GradientVertical},
    {"white", White}, {"checkmark", Checkmark}, {"cross", Cross}, {"arrow_left", ArrowLeftIcon},
    {"arrow_right", ArrowRightIcon}, {"pause_icon", PauseIcon}, {"play_icon", PlayIcon}, {"home_icon", HomeIcon},
    {"replay_icon", ReplayIcon},
};

NameTable<Shapes::Painter>& Table() {
    // Filled on first use, so Register works however early it is called, and the engine's names
    // are in place before a game's first one is added.
    static NameTable<Shapes::Painter> table = [] {
        NameTable<Shapes::Painter> t("The drawn picture");
        for (const EngineShape& shape : kEngineShapes) t.Add(shape.name, shape.paint);
        return t;
    }();
    return table;
}

}  // namespace

void Shapes::Register(std::string_view name, Painter paint) { Table().Add(name, paint); }

const std::vector<std::string>& Shapes::Names() { return Table().names(); }

// Nothing is kept here: each call for a known name runs its painter again and gives a new surface,
// so the caller must hold on to the result.
std::optional<DrawnPicture> Shapes::Paint(std::string_view name) {
    if (const Painter* paint = Table().Find(name)) return (*paint)();
    return std::nullopt;
}

}  // namespace md
