// SPDX-License-Identifier: MIT
#include "UiFixture.h"
#include "engine/core/Lifecycle.h"
#include "engine/data/SceneFiles.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace md::test {
namespace {

// Builds small object trees from JSON text and reads the typed component fields back, to check how
// words, lists and references in a scene file turn into enums, vectors, colours and pointers.
// Build does the loading for both tests: it parses the text, makes the objects in the active
// scene, finishes them and returns the root. One test follows a full canvas through to its fields;
// the other gives a word that is no choice and reads the error that comes out of Build.
class SceneFieldsTest : public UiTest {
protected:
    SceneObject& Build(const char* json) {
        ObjectBuilder builder(files, "ui.json");
        // Needs its name: an unnamed guard would be gone at the end of this line. It holds through
        // Build and Finish and is released on return, or when a bad field throws.
        Lifecycle::BuildGuard guard;
        // The null parent makes the object a root. Malformed JSON throws the parser's own
        // exception here, not a DataError.
        SceneObject& o = builder.Build(nlohmann::json::parse(json), nullptr, &SceneManager::GetActiveScene(), builder.Context());
        // Comes after the whole tree is made, since a reference such as "@Canvas/Store/Content"
        // may name an object further down the text.
        builder.Finish({&o});
        return o;
    }
    // The scenes come from text in the tests, so this folder need not exist; "ui.json" is only the
    // name that errors report.
    SceneFiles files{"/nonexistent"};
};

TEST_F(SceneFieldsTest, SceneFilesSetTheUserInterfaceFields) {
    SceneObject& canvas = Build(R"({"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 3}],
        "children": [
          {"name": "Clock", "rect": {"size": [80, 80]}, "components": [
            {"type": "Image", "sprite": null, "color": [1, 0, 0, 0.5], "imageType": "Filled", "fillMethod": "Radial360",
             "fillOrigin": "Top", "fillClockwise": false, "fillAmount": 0.75, "preserveAspect": true, "raycastTarget": false},
            {"type": "Mask", "showMaskGraphic": false}]},
          {"name": "Label", "components": [{"type": "Text", "text": "Hi", "fontSize": 40, "bold": true,
             "alignment": "MiddleCenter", "wordWrap": false, "bestFit": true, "bestFitMinSize": 12, "bestFitMaxSize": 50,
             "outlineWidth": 2, "outlineColor": "#FFFFFF", "shadowDistance": [2, -2], "shadowColor": [0, 0, 0, 0.5]}]},
          {"name": "Play", "components": [{"type": "Image"}, {"type": "Counter"}, {"type": "Button", "interactable": false,
             "pressedScale": 0.9, "targetGraphic": "@Canvas/Play", "onClick": [{"call": "Counter.Add", "arg": 2}]}]},
          {"name": "Store", "components": [{"type": "ScrollView", "content": "@Canvas/Store/Content", "horizontal": true,
             "vertical": false, "movementType": "Clamped", "elasticity": 0.2, "inertia": false, "decelerationRate": 0.5}],
           "children": [{"name": "Content", "components": [{"type": "GridLayout", "cellSize": [200, 300], "spacing": [10, 0],
             "startCorner": "LowerRight", "startAxis": "Vertical", "childAlignment": "LowerCenter",
             "constraint": "FixedRowCount", "constraintCount": 1}]}]}
        ]})");
    EXPECT_EQ(canvas.Require<Canvas>().sortingOrder, 3);
    const Image& clock = canvas.transform().Require("Clock").gameObject().Require<Image>();
    EXPECT_EQ(clock.imageType, Image::Type::Filled);
    EXPECT_EQ(clock.fillMethod, Image::FillMethod::Radial360);
    EXPECT_EQ(clock.fillOrigin, Image::FillOrigin::Top);
    EXPECT_FALSE(clock.fillClockwise);
    EXPECT_FLOAT_EQ(clock.fillAmount, 0.75f);
    EXPECT_EQ(clock.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(clock.raycastTarget);
    EXPECT_FALSE(canvas.transform().Require("Clock").gameObject().Require<Mask>().showMaskGraphic);
    const Text& label = canvas.transform().Require("Label").gameObject().Require<Text>();
    EXPECT_EQ(label.alignment, Alignment::MiddleCenter);
    EXPECT_TRUE(label.bold && label.bestFit && !label.wordWrap);
    EXPECT_EQ(label.shadowDistance, (Vec2{2, -2}));
    const Button& play = canvas.transform().Require("Play").gameObject().Require<Button>();
    EXPECT_FALSE(play.interactable);
    // Stops the test when the list has another size, as the next line reads its first entry.
    ASSERT_EQ(play.onClick.size(), 1u);
    // The description holds the component and the operation only; the argument 2 is not part of
    // it.
    EXPECT_EQ(play.onClick[0].Describe(), "Counter.Add");
    // "@Canvas/Play" names an object, yet the field ends up pointing at the Image on that object.
    EXPECT_EQ(play.targetGraphic.get(), canvas.transform().Require("Play").gameObject().GetComponent<Image>());
    const SceneObject& store = canvas.transform().Require("Store").gameObject();
    const ScrollView& scroll = store.Require<ScrollView>();
    // Compares addresses, so another object that is also called Content would not pass.
    EXPECT_EQ(scroll.content.get(), &store.transform().Require("Content").gameObject());
    EXPECT_EQ(scroll.movementType, ScrollView::MovementType::Clamped);
    const GridLayout& grid = store.transform().Require("Content").gameObject().Require<GridLayout>();
    EXPECT_EQ(grid.startCorner, GridLayout::Corner::LowerRight);
    EXPECT_EQ(grid.constraint, GridLayout::Constraint::FixedRowCount);
    EXPECT_EQ(grid.childAlignment, Alignment::LowerCenter);
}

TEST_F(SceneFieldsTest, AWrongWordNamesTheChoices) {
    try {
        Build(R"({"name": "Bar", "components": [{"type": "Image", "fillMethod": "Diagonal"}]})");
        // Reached only when Build accepts the word. An exception of another type than DataError is
        // not caught below and fails the test too.
        FAIL() << "a bad fill method was accepted";
    } catch (const DataError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("ui.json"), std::string::npos) << what;
        EXPECT_NE(what.find("fillMethod"), std::string::npos) << what;
        // The choices are matched as one run of text, so their order, quotes and commas count: a
        // fill method added between these three needs a change here.
        EXPECT_NE(what.find("\"Horizontal\", \"Vertical\", \"Radial360\""), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace md::test
