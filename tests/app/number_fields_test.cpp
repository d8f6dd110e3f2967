// SPDX-License-Identifier: MIT
// Numbers read from scenes, templates, clips and animators: each is checked against the kind of
// value it fills and a sane range, and refused with the file and the place, before it is converted
// to anything.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AppRun.h"
#include "engine/anim/AnimController.h"
#include "engine/anim/Clip.h"
#include "engine/core/Registry.h"
#include "engine/data/SceneFiles.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

// Numbers no field of any kind takes: beyond every sane range, beyond int, beyond float.
const char* const kOutOfRange[] = {"1e7", "-1e7", "1e10", "-2147483649", "4294967296", "1e12", "1e308", "-1e308"};

// What a scene file built from `doc` fails with, or nothing when it is built.
std::optional<std::string> BuildFails(const nlohmann::json& doc) {
    try {
        SceneFiles files(DefaultAssetsDir());
        files.PrepareDocument("Numbers", doc, "Numbers.json");
        return std::nullopt;
    } catch (const DataError& e) {
        return std::string(e.what());
    }
}

class NumberFields : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterEngineComponents();
        RegisterGameComponents();
    }
};

// Every field of every component type refuses each out-of-range number, alone or inside a list,
// a pair, a triple or a list of them: no field kind takes one unchecked.
TEST_F(NumberFields, EveryFieldOfEveryTypeRefusesOutOfRangeNumbers) {
    const std::vector<std::string> shapes = {"$", "[$]", "[$, 0]", "[0, $, 0]", "[0, 0, 0, $]", "[[$, 0]]", "[[0, 0, $]]"};
    int tried = 0;
    for (const std::string& type : Registry::Get().TypeNames()) {
        const TypeInfoBase* info = Registry::Get().Find(type);
        for (const FieldInfo& field : info->fields())
            for (const char* number : kOutOfRange)
                for (std::string shape : shapes) {
                    shape.replace(shape.find('$'), 1, number);
                    nlohmann::json component = {{"type", type}, {field.name, nlohmann::json::parse(shape)}};
                    nlohmann::json doc = {{"objects", {{{"name", "Holder"}, {"components", {component}}}}}};
                    ++tried;
                    EXPECT_TRUE(BuildFails(doc).has_value()) << type << "." << field.name << " took " << shape;
                }
    }
    EXPECT_GT(tried, 1000);
}

// The numbers of each kind of place, written where a scene, a clip or an animator puts them: each
// out-of-range value is refused at its place; a value of the right kind and range is read.
TEST_F(NumberFields, EachKindOfNumberIsRefusedOutOfRangeWithItsPlace) {
    enum Kind { Scene, Clip, Animator };
    struct Case {
        const char* what;
        Kind kind;
        const char* text;   // "$" stands for the number
        const char* place;  // where the error points
        bool whole;         // an integer place: 2.5 is refused too
        const char* good;   // a number the place takes
    } cases[] = {
        {"an int field", Scene, R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": $}]}]})",
         "at objects[0].components[0].sortingOrder", true, "-7"},
        {"a float field", Scene, R"({"objects": [{"name": "A", "components": [{"type": "Image", "fillAmount": $}]}]})",
         "at objects[0].components[0].fillAmount", false, "0.5"},
        {"a list of points", Scene,
         R"({"objects": [{"name": "A", "components": [{"type": "GestureDemo", "path": [[0, 0, 0], [1, $, 0]]}]}]})",
         "at objects[0].components[0].path[1][1]", false, "2.5"},
        {"a colour", Scene, R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": [1, 1, $]}]}]})",
         "at objects[0].components[0].color[2]", false, "0.25"},
        {"a rectangle's size", Scene, R"({"objects": [{"name": "A", "rect": {"size": [$, 10]}}]})",
         "at objects[0].rect.size[0]", false, "12.5"},
        {"a position", Scene, R"({"objects": [{"name": "A", "position": [0, 0, $]}]})", "at objects[0].position[2]", false,
         "-3"},
        {"a rotation", Scene, R"({"objects": [{"name": "A", "rotation": $}]})", "at objects[0].rotation", false, "90"},
        {"a scale", Scene, R"({"objects": [{"name": "A", "scale": $}]})", "at objects[0].scale", false, "1.5"},
        {"a layer", Scene, R"({"objects": [{"name": "A", "layer": $}]})", "at objects[0].layer", true, "5"},
        {"a button's argument", Scene,
         R"({"objects": [{"name": "A", "components": [{"type": "MenuManager"},
                                                       {"type": "DelayedBinding", "calls": [{"call": "MenuManager.UpdateStars", "arg": $}]}]}]})",
         "at objects[0].components[1].calls[0].arg", false, "2"},
        {"a key's time", Clip, R"({"tracks": [{"property": "alpha", "keys": [{"time": $, "value": 1}]}]})",
         "at tracks[0].keys[0].time", false, "0.5"},
        {"a key's value", Clip, R"({"tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, $]}]}]})",
         "at tracks[0].keys[0].value[1]", false, "2"},
        {"a parameter's default", Animator, R"({"parameters": {"Count": {"type": "int", "default": $}}, "layers": [{"name": "Base", "default": "Idle", "states": {"Idle": {}}}]})",
         "at parameters.Count.default", true, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto read = [&c](const std::string& number) -> std::optional<std::string> {
            std::string text = c.text;
            text.replace(text.find('$'), 1, number);
            const nlohmann::json j = nlohmann::json::parse(text);
            LoadContext ctx;
            ctx.file = "Numbers.json";
            try {
                if (c.kind == Scene) return BuildFails(j);
                if (c.kind == Clip) md::Clip::Read(j, "Numbers", ctx);
                else AnimController::Read(j, "Numbers", ctx);
                return std::nullopt;
            } catch (const DataError& e) {
                return std::string(e.what());
            }
        };
        const std::optional<std::string> good = read(c.good);
        EXPECT_FALSE(good.has_value()) << *good;
        std::vector<std::string> bad(std::begin(kOutOfRange), std::end(kOutOfRange));
        if (c.whole) bad.push_back("2.5");
        for (const std::string& number : bad) {
            SCOPED_TRACE(number);
            const std::optional<std::string> error = read(number);
            ASSERT_TRUE(error.has_value());
            EXPECT_EQ(error->rfind("Numbers.json: " + std::string(c.place) + ": expected ", 0), 0u) << *error;
            EXPECT_NE(error->find(c.whole ? "a whole number from" : "a number from"), std::string::npos) << *error;
        }
    }
}

// The first value under `key` in the description, depth first, that `pick` accepts, with its place
// written as errors write it ("objects[1].rect.size").
nlohmann::json* FindPlace(nlohmann::json& j, const std::string& key, const std::function<bool(const nlohmann::json&)>& pick,
                          std::string& place, const std::string& at = "") {
    if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
            const std::string here = at.empty() ? k : at + "." + k;
            if (k == key && pick(v)) {
                place = here;
                return &v;
            }
            if (nlohmann::json* found = FindPlace(v, key, pick, place, here)) return found;
        }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            if (nlohmann::json* found = FindPlace(j[i], key, pick, place, at + "[" + std::to_string(i) + "]")) return found;
    }
    return nullptr;
}

// The faults found in the game's own scenes: each damaged scene is refused with its file and the
// place, and the game does not start on it (nothing undefined is drawn or converted).
TEST(DamagedNumbers, TheGamesScenesRefuseOutOfRangeNumbersWithTheFileAndPlace) {
    struct Case {
        const char* scene;
        const char* key;
        std::function<bool(const nlohmann::json&)> pick;
        std::function<void(nlohmann::json&)> damage;
        const char* placeEnd;  // what the error's place ends with, below the value found
    } cases[] = {
        {"MiniGameFruitSlice", "sortingOrder", [](const nlohmann::json&) { return true; },
         [](nlohmann::json& v) { v = 1e10; }, ""},
        {"MiniGameFoodMaker", "path", [](const nlohmann::json& v) { return v.is_array(); },
         [](nlohmann::json& v) { v[0][1] = 1e308; }, "[0][1]"},
        {"MiniGameShopping", "size", [](const nlohmann::json& v) { return v.is_array(); },
         [](nlohmann::json& v) { v[0] = -2147483649LL; }, "[0]"},
        {"MiniGameShopping", "size", [](const nlohmann::json& v) { return v.is_array(); },
         [](nlohmann::json& v) { v[1] = 1e12; }, "[1]"},
        {"MiniGameShopping", "fontSize", [](const nlohmann::json&) { return true; },
         [](nlohmann::json& v) { v = 2.5; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + std::string(" ") + c.key + c.placeEnd);
        TempDir dir;
        std::filesystem::copy(DefaultAssetsDir(), dir / "assets", std::filesystem::copy_options::recursive);
        const std::string file = dir / ("assets/scenes/" + std::string(c.scene) + ".json");
        nlohmann::json scene = SceneFiles::ReadJson(file);
        std::string place;
        nlohmann::json* value = FindPlace(scene, c.key, c.pick, place);
        ASSERT_NE(value, nullptr);
        c.damage(*value);
        std::ofstream(file) << scene.dump(1);
        const std::string expected = file + ": at " + place + c.placeEnd + ": expected ";
        ExpectLoggedError(expected);
        RunResult r = RunGame(dir, {"--assets", dir / "assets", "--prefs", dir / "prefs.json", "--scene", c.scene,
                                    "--frames", "5", "--screenshot", dir / "shot.png"});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.log.find(expected), std::string::npos) << r.log;
    }
}

}  // namespace
}  // namespace md::test
