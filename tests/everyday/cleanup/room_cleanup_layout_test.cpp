// SPDX-License-Identifier: MIT
// The room as the child finds it: no piece of trash starts where a tap alone would bin it, and
// every piece of trash and every tool is picked up wherever the finger lands on its picture.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Options.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDispatch.h"
#include "games/everyday/cleanup/RoomCleanUpDrag.h"
#include "tests/app/GameSessionTest.h"

namespace md::test {
namespace {

// A rectangle in canvas units.
struct Box {
    Vec2 min, max;
    bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};

class RoomLayout : public GameSessionTest {
protected:
    void Open(const std::string& seed, const std::string& size = "1280x720") {
        dir.Write("prefs.json", R"({"CleanUpTut": 1})");
        OptionsError error;
        auto options = ParseOptions({"--headless", "--scene", "MiniGameCleanUp", "--seed", seed, "--size", size, "--prefs", dir / "prefs.json"}, error);
        ASSERT_TRUE(options) << error.message;
        session = std::make_unique<GameSession>(MarketDaySetup());
        session->Begin(*options);
        for (int i = 0; i < 60; ++i) session->Frame(1.0 / 60.0);
    }
    // Where an object's rectangle stands on the canvas, its middle and half its size.
    static Vec2 CanvasPoint(const Transform& t, Vec2 local) { return LocalToCanvas(t).MultiplyPoint(Vec3(local, 0)).xy(); }
    static std::vector<RoomCleanUpDrag*> Pickables() {
        return Find::ComponentsOfType<RoomCleanUpDrag>();
    }
};

TEST_F(RoomLayout, NoTrashStartsWithinReachOfTheBinWhereverItsScatterPutsIt) {
    Open("1");
    const Transform& bin = Find::Require("Canvas/Bin").transform();
    const Vec2 binHalf = Find::Require("Canvas/Bin").Require<BoxCollider2D>().size() * 0.5f;
    const Vec2 binAt = CanvasPoint(bin, {});
    const Box binBox{binAt - binHalf, binAt + binHalf};
    int pieces = 0;
    for (RoomCleanUpDrag* piece : Pickables()) {
        if (piece->gameObject().name() != "Trash") continue;
        ++pieces;
        // Held, a piece grows and floats above the finger; a tap is enough to get it there.
        const Vec2 half = piece->gameObject().Require<BoxCollider2D>().size() * 0.5f * std::max(1.0f, piece->scaleVector.x);
        const Vec2 placed = CanvasPoint(*piece->transform().parent(), {});
        constexpr float kScatter = 50;
        const Box reach{placed - Vec2{kScatter, kScatter} - half,
                        placed + Vec2{kScatter, kScatter} + half + Vec2{0, std::max(0.0f, piece->offsetVector.y)}};
        EXPECT_FALSE(reach.Overlaps(binBox)) << piece->gameObject().path() << " placed at (" << placed.x << ", " << placed.y << ")";
    }
    EXPECT_EQ(pieces, 5);
}

TEST_F(RoomLayout, EveryPieceOfTrashAndEveryToolIsPickedUpAnywhereOnItsPicture) {
    for (const char* size : {"1280x720", "720x1280", "2560x1080"}) {
        for (const char* seed : {"1", "2", "3", "4", "5", "6"}) {
            SCOPED_TRACE(std::string(size) + ", seed " + seed);
            EndSession();
            Open(seed, size);
            for (RoomCleanUpDrag* piece : Pickables()) {
                const Transform& t = piece->transform();
                const Canvas* canvas = CanvasOf(t);
                const Vec2 lo = t.rectMin(), extent = t.rectSize();
                for (float fx : {0.2f, 0.5f, 0.8f})
                    for (float fy : {0.2f, 0.5f, 0.8f}) {
                        const Vec2 screen = canvas->CanvasToScreen(CanvasPoint(t, lo + Vec2{extent.x * fx, extent.y * fy}));
                        SceneObject* hit = PointerDispatch::Raycast(screen);
                        EXPECT_EQ(hit, &piece->gameObject()) << piece->gameObject().path() << " at " << fx << ", " << fy << ": "
                                                             << (hit ? hit->path() : std::string("nothing"));
                    }
            }
        }
    }
}

}  // namespace
}  // namespace md::test
