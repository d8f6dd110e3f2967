// SPDX-License-Identifier: MIT
// Play without dragging, on the classification game's real scene: a tap lifts an item and halos
// show its places; a tap on a place puts it there as a drop would (a wrong place shakes it home
// with the fail sound); a tap anywhere else, or on the lifted item again, sends it home; a drag
// still drops as before.

#include "tests/everyday/CommandLinePlay.h"

namespace md::test {
namespace {

class TapToPlaceTest : public CommandLinePlay {
protected:
    void SetUp() override {
        CommandLinePlay::SetUp();
        dir.Write("prefs.json", R"({"ClassificationTut": 1})");
        Begin("MiniGameClassification", "1");
        for (const auto& set : At("Canvas/Items")["children"])
            if (set["active"]) item = set["children"][0]["path"];
        for (const auto& set : At("Canvas/Targets")["children"])
            if (set["active"])
                for (const auto& area : set["children"]) {
                    if (!Has(area, "BoxCollider2D")) continue;
                    ++areas;
                    (area["tag"] == At(item)["tag"] ? rightArea : wrongArea) = area["path"];
                }
        home = OnScreen(item);
    }
    std::string Carrier() const { return At("Canvas")["state"]; }
    bool Held() const { return At(item)["isHoldingItem"]; }
    bool AtHome() const { return Vec2::Distance(OnScreen(item), home) < 1; }

    std::string item, rightArea, wrongArea;
    int areas = 0;
    Vec2 home;
};

TEST_F(TapToPlaceTest, ATapLiftsTheItemAndShowsAHaloOnEveryPlace) {
    Tap(home, 0.5);
    EXPECT_EQ(Carrier(), "lifted");
    EXPECT_TRUE(Held());
    EXPECT_EQ(At("Canvas")["halos"], areas);
    EXPECT_EQ(At("Canvas/TapHalos")["children"].size(), static_cast<size_t>(areas));
    // It floats where it was tapped, lifted above the finger as when held.
    EXPECT_NEAR(OnScreen(item).x, home.x, 2);
    EXPECT_GT(OnScreen(item).y, home.y + 10);
}

TEST_F(TapToPlaceTest, ATapOnThePlacePutsItThereAsADropWould) {
    TapTo(home, OnScreen(rightArea), 1.5);
    EXPECT_EQ(Carrier(), "none");
    EXPECT_FALSE(DumpObject(dump, item)) << "placed in mode 0, it shrinks away";
    EXPECT_TRUE(Played("ItemDrop"));
    EXPECT_EQ(At("Canvas/TapHalos")["children"].size(), 0u);
}

TEST_F(TapToPlaceTest, AWrongPlaceShakesItHomeWithTheFailSound) {
    TapTo(home, OnScreen(wrongArea), 2.5);
    EXPECT_TRUE(Played("FailSound"));
    EXPECT_FALSE(Held());
    EXPECT_TRUE(AtHome());
}

TEST_F(TapToPlaceTest, ATapElsewhereOrOnTheItemAgainSendsItHome) {
    for (const Vec2 second : {Vec2{640, 700}, Vec2{-1, -1}}) {
        Tap(home, 0.5);
        Tap(second.x < 0 ? OnScreen(item) : second, 1.5);
        EXPECT_EQ(Carrier(), "none");
        EXPECT_FALSE(Held());
        EXPECT_TRUE(AtHome());
        EXPECT_FALSE(Played("FailSound"));
    }
}

TEST_F(TapToPlaceTest, ADragStillDropsWithoutLifting) {
    Drag(home, OnScreen(rightArea) - Vec2{0, 30}, 1.0, 1.0);
    EXPECT_FALSE(DumpObject(dump, item));
    EXPECT_FALSE(At("Canvas").contains("lifted")) << "nothing was lifted: the canvas got no carrier";
}

}  // namespace
}  // namespace md::test
