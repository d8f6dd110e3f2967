// SPDX-License-Identifier: MIT
// The classification game played through the command-line door in each of its three ways of
// sorting: the drawn mode and item set read from the dump, every item dragged onto an area of
// its tag (or, without a drag, tapped or pressed with the keys and then its area), and the win
// screen at the end.

#include <set>

#include "tests/everyday/CommandLinePlay.h"

namespace md::test {
namespace {

struct RoadCase {
    const char* seed;
    int mode;     // the mode this seed draws on a fresh start
    Hand hand;
};

class ClassificationRoad : public CommandLinePlay, public ::testing::WithParamInterface<RoadCase> {
protected:
    const nlohmann::json& Manager() const { return At("Classification"); }
    std::string ActiveChild(const std::string& parent) const {
        for (const auto& child : At(parent)["children"])
            if (child["active"]) return child["path"];
        throw std::runtime_error("nothing of \"" + parent + "\" is active");
    }
    // An area of the active target set that takes the tag and still has room.
    std::string AreaFor(const std::string& tag, const std::set<std::string>& filled) const {
        for (const auto& area : At(ActiveChild("Canvas/Targets"))["children"])
            if (Has(area, "BoxCollider2D") && area["tag"] == tag && !filled.count(area["path"])) return area["path"];
        throw std::runtime_error("no area left for " + tag);
    }
};

TEST_P(ClassificationRoad, EveryItemPutInItsPlaceWinsTheGame) {
    dir.Write("prefs.json", R"({"ClassificationTut": 1})");
    Begin("MiniGameClassification", GetParam().seed);
    ASSERT_EQ(Manager()["modeRand"], GetParam().mode) << "the seed draws another mode now: pick a new seed";
    const std::string set = ActiveChild("Canvas/Items");
    ASSERT_EQ(set, "Canvas/Items/ItemSet" + std::to_string(Manager()["setRand"].get<int>() + 1));

    std::vector<std::pair<std::string, std::string>> items;  // path, tag
    for (const auto& item : At(set)["children"]) items.emplace_back(item["path"], item["tag"]);
    ASSERT_EQ(Manager()["gameOverCounter"], static_cast<int>(items.size()));
    std::set<std::string> filled;
    int left = static_cast<int>(items.size());
    for (const auto& [path, tag] : items) {
        const std::string area = AreaFor(tag, filled);
        // The item floats a little above the finger.
        if (GetParam().hand != Hand::Drags) PutWithout(GetParam().hand, OnScreen(path), OnScreen(area), 1.5);
        else Drag(OnScreen(path), OnScreen(area) - Vec2{0, 30}, 1.0, 0.8);
        EXPECT_EQ(Manager()["gameOverCounter"], --left) << path << " onto " << area;
        if (GetParam().mode == 1) {
            filled.insert(area);
            EXPECT_TRUE(DumpObject(dump, area + path.substr(path.rfind('/')))) << path << " stays in " << area;
        } else {
            EXPECT_FALSE(DumpObject(dump, path)) << path << " shrinks away";
        }
    }
    EXPECT_TRUE(Played("ItemDrop"));
    EXPECT_FALSE(Played("FailSound"));
    EXPECT_TRUE(Log::Captured("Igra je zavrsena!!!"));
    ASSERT_TRUE(At("Canvas/WinHolder")["activeInHierarchy"]);
    EXPECT_EQ(At("Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText")["text"],
              "Congratulations!\nYou got every item back to it's place");
}

INSTANTIATE_TEST_SUITE_P(Modes, ClassificationRoad,
                         ::testing::Values(RoadCase{"1", 0, Hand::Drags}, RoadCase{"3", 1, Hand::Drags}, RoadCase{"2", 2, Hand::Drags},
                                           RoadCase{"1", 0, Hand::Taps}, RoadCase{"3", 1, Hand::Taps}, RoadCase{"2", 2, Hand::Taps},
                                           RoadCase{"1", 0, Hand::Keys}, RoadCase{"3", 1, Hand::Keys}, RoadCase{"2", 2, Hand::Keys}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode) + HandName(info.param.hand); });

}  // namespace
}  // namespace md::test
