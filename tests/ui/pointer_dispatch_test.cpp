// SPDX-License-Identifier: MIT
#include <functional>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"

namespace md::test {
namespace {

// A full-screen backdrop and a panel with two pictures on it; the backdrop and the panel log.
class PointerDispatchTest : public UiTest {
public:  // the table's set-up steps reach in
    // Stands apart from SetUp because WhatCatchesThePointer has to build the scene again for each
    // case. Pictures made later lie on top and children lie over their parent, so the stack from
    // the bottom is Back, Panel, then Label and Ghost. From the centre, Label covers x 50 to 150,
    // Ghost -150 to -50 and Panel -200 to 200.
    void Build() {
        MakeCamera();
        canvas = &MakeCanvas();
        back = &MakePicture("Back", *canvas, {0, 0}, {1280, 720});
        backLog = &back->AddComponent<EventLog>();
        panel = &MakePicture("Panel", *canvas, {0, 0}, {400, 300});
        panelLog = &panel->AddComponent<EventLog>();
        label = &MakePicture("Label", *panel, {100, 0}, {100, 100});
        ghost = &MakePicture("Ghost", *panel, {-100, 0}, {100, 100});
        // Ghost lies over the panel's left part but lets the pointer through, so a raycast at x
        // -100 must give Panel.
        ghost->GetComponent<Image>()->raycastTarget = false;
    }
    void SetUp() override {
        UiTest::SetUp();
        Build();
    }
    // Raycast gives null where no picture catches the point; the word "nothing" stands in for it,
    // so the name is not read through a null pointer and a failed comparison stays readable.
    static std::string NameUnder(Vec2 fromCentre) {
        SceneObject* o = PointerDispatch::Raycast(At(fromCentre));
        return o ? o->name() : "nothing";
    }

    // Build points these at newly made objects, so a test that builds again must read them afresh
    // and not keep copies from before.
    SceneObject *canvas = nullptr, *back = nullptr, *panel = nullptr, *label = nullptr, *ghost = nullptr;
    EventLog *backLog = nullptr, *panelLog = nullptr;
};

// Label has no handler, so its events climb to Panel and stop there; Back lies under the same
// point and must hear nothing.
TEST_F(PointerDispatchTest, EventsStartAtTheTopmostPictureAndBubbleToTheNearestHandler) {
    Tap({100, 0});  // on the label, which handles nothing itself
    EXPECT_EQ(panelLog->log, (std::vector<std::string>{"Panel.Down", "Panel.Up", "Panel.Click"}));
    EXPECT_TRUE(backLog->log.empty());

    // The log grows from tap to tap, so it is emptied before checking that the second tap leaves
    // the panel alone. At x 500 the tap is past the panel's edge at 200 but still on the backdrop,
    // which ends at 640.
    panelLog->log.clear();
    Tap({500, 0});  // beside the panel
    EXPECT_EQ(backLog->log, (std::vector<std::string>{"Back.Down", "Back.Up", "Back.Click"}));
    EXPECT_TRUE(panelLog->log.empty());
}

TEST_F(PointerDispatchTest, WhatCatchesThePointer) {
    struct Case {
        const char* what;
        // An empty function leaves the scene as Build made it.
        std::function<void(PointerDispatchTest&)> change;
        Vec2 point;
        const char* expected;
    } cases[] = {
        {"a picture on top", {}, {100, 0}, "Label"},
        {"a picture that lets the pointer through", {}, {-100, 0}, "Panel"},
        {"nothing but the backdrop", {}, {500, 0}, "Back"},
        {"a disabled picture", [](auto& t) { t.label->template GetComponent<Image>()->SetEnabled(false); }, {100, 0}, "Panel"},
        {"an inactive object", [](auto& t) { t.label->SetActive(false); }, {100, 0}, "Panel"},
        {"a fully transparent picture still catches", [](auto& t) { t.label->template GetComponent<Image>()->color = Color::Clear(); },
         {100, 0}, "Label"},
        {"a panel squashed to nothing", [](auto& t) { t.panel->transform().SetLocalScale({0, 0, 1}); }, {100, 0}, "Back"},
        {"a group that does not block", [](auto& t) { t.label->template AddComponent<CanvasGroup>().blocksRaycasts = false; },
         {100, 0}, "Panel"},
        {"a child inside its mask",
         [](auto& t) {
             // The lambda's parameter is auto, so the word template is needed for
             // AddComponent<Mask> to be read as a call with a template argument.
             t.panel->template AddComponent<Mask>();
             // Overhang covers x 150 to 350 and the mask ends at 200, so the point at 170 is
             // inside both.
             MakePicture("Overhang", *t.panel, {250, 0}, {200, 100});
         },
         {170, 0}, "Overhang"},
        {"a child outside its mask",
         [](auto& t) {
             t.panel->template AddComponent<Mask>();
             // The same picture is probed at 300, which it covers but the mask does not, so the
             // pointer falls through to the backdrop.
             MakePicture("Overhang", *t.panel, {250, 0}, {200, 100});
         },
         {300, 0}, "Back"},
        {"a canvas with a higher order made first", [](auto& t) {
             // Moved to the front of the sibling order, where it would lie lowest, so only its
             // sorting order of 5 can bring it above Label.
             auto& top = t.MakeCanvas(5);
             top.transform().SetAsFirstSibling();
             MakePicture("Top", top, {100, 0}, {50, 50});
         }, {100, 0}, "Top"},
        {"a canvas with a lower order made last", [](auto& t) { MakePicture("Under", t.MakeCanvas(-1), {100, 0}, {50, 50}); },
         {100, 0}, "Label"},
    };
    for (auto& c : cases) {
        // Starts over, as a disabled picture or an added mask from one case would change the
        // answers of the next.
        Engine::Reset();
        Build();
        if (c.change) c.change(*this);
        Frames();
        EXPECT_EQ(NameUnder(c.point), c.expected) << c.what;
    }
}

TEST_F(PointerDispatchTest, PointerOverUiFollowsThePointer) {
    // The backdrop fills the screen and would catch the pointer at 500 as well.
    back->SetActive(false);
    Input::QueuePointer(Input::PointerAction::Move, At({100, 0}));
    Frames();
    EXPECT_TRUE(PointerOverUI());
    EXPECT_EQ(ObjectUnderPointer(), label);
    Input::QueuePointer(Input::PointerAction::Move, At({500, 0}));
    Frames();
    EXPECT_FALSE(PointerOverUI());
    EXPECT_EQ(ObjectUnderPointer(), nullptr);
}

// The 100 units come in five steps of 20. The first step already begins the drag and also counts
// as a Drag, hence five of them; EndDrag comes before Up, and no Click follows.
TEST_F(PointerDispatchTest, ADragBeginsPastTheThresholdAndTakesTheClickAway) {
    Drag({0, 0}, {100, 0}, 5);
    EXPECT_EQ(panelLog->log, (std::vector<std::string>{"Panel.Down", "Panel.BeginDrag", "Panel.Drag", "Panel.Drag", "Panel.Drag",
                                                       "Panel.Drag", "Panel.Drag", "Panel.EndDrag", "Panel.Up"}));
    panelLog->log.clear();
    // Two steps of 4 stay below the threshold, which by these two drags lies somewhere between 8
    // and 20 units.
    Drag({0, 0}, {8, 0}, 2);  // a wobble is still a click
    EXPECT_EQ(panelLog->log, (std::vector<std::string>{"Panel.Down", "Panel.Up", "Panel.Click"}));
}

// The Up goes to the object that was pressed, not to the one under the pointer at release, so the
// panel logs it and the backdrop logs nothing.
TEST_F(PointerDispatchTest, ReleasingOnAnotherObjectIsNoClick) {
    Input::QueuePointer(Input::PointerAction::Down, At({0, 0}));
    Frames();
    Input::QueuePointer(Input::PointerAction::Up, At({500, 0}));  // no move in between: no drag either
    Frames();
    EXPECT_EQ(panelLog->log, (std::vector<std::string>{"Panel.Down", "Panel.Up"}));
    EXPECT_TRUE(backLog->log.empty());
}

class ButtonTest : public UiTest {
public:  // the table's set-up steps reach in
    void SetUp() override {
        UiTest::SetUp();
        MakeCamera();
        canvas = &MakeCanvas();
        shop = &SceneObject::Create("Shop");
        counter = &shop->AddComponent<Counter>();
        buttonObject = &MakePicture("Buy", *canvas, {0, 0}, {160, 80});
        button = &buttonObject->AddComponent<Button>();
        // The click is bound by name to an operation on another object: each one calls Add on the
        // shop's Counter with 5.
        button->onClick.push_back(Binding{Ref<SceneObject>(shop), "Counter", "Add", {Value(5)}});
    }
    SceneObject *canvas = nullptr, *shop = nullptr, *buttonObject = nullptr;
    Counter* counter = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonTest, AClickCallsTheBoundOperationWithItsArgument) {
    Tap({10, 10});
    EXPECT_EQ(counter->total, 5);
    Tap({10, 10});
    EXPECT_EQ(counter->total, 10);
}

TEST_F(ButtonTest, AButtonThatCannotBeUsedIgnoresClicks) {
    struct Case {
        const char* what;
        std::function<void(ButtonTest&)> change;
    } cases[] = {
        {"not interactable", [](auto& t) { t.button->interactable = false; }},
        {"a group above is not interactable", [](auto& t) { t.canvas->template AddComponent<CanvasGroup>().interactable = false; }},
        {"the button is disabled", [](auto& t) { t.button->SetEnabled(false); }},
    };
    for (auto& c : cases) {
        // Gives each case a new button and counter, so an earlier change does not carry over and
        // the total starts from 0.
        SetUp();
        c.change(*this);
        Tap({10, 10});
        EXPECT_EQ(counter->total, 0) << c.what;
    }
}

TEST_F(ButtonTest, HeldItShrinksAndTintsThenComesBack) {
    Image* picture = buttonObject->GetComponent<Image>();
    Input::QueuePointer(Input::PointerAction::Down, At({0, 0}));
    Frames(20);
    EXPECT_NEAR(button->visualScale(), button->pressedScale, 0.01f);
    // The button colours the picture through its tint, which is kept apart from the colour the
    // game sets.
    EXPECT_NEAR(picture->tint->r, button->pressedColor.r, 0.01f);
    EXPECT_EQ(picture->color, Color::White()) << "the picture's own colour stays the game's";
    Input::QueuePointer(Input::PointerAction::Up, At({0, 0}));
    Frames(20);
    EXPECT_NEAR(button->visualScale(), 1.0f, 0.01f);
    EXPECT_NEAR(picture->tint->r, 1.0f, 0.01f);

    button->interactable = false;
    Frames(20);
    EXPECT_NEAR(picture->tint->a, button->disabledColor.a, 0.01f);
}

TEST_F(ButtonTest, AScrollViewAboveTheButtonStillScrolls) {
    auto& store = MakeRect("Store", *canvas, {0, 0}, {400, 200});
    auto& content = MakePicture("Content", store, {0, 0}, {1200, 200});
    // With the content and the store above it, a drag that starts on the button can bubble up to
    // the scroll view.
    buttonObject->transform().SetParent(&content.transform(), false);
    auto& scroll = store.AddComponent<ScrollView>();
    scroll.content = Ref<SceneObject>(&content);
    scroll.vertical = false;
    const float before = content.transform().localPosition().x;

    // The content is 800 wider than the store, so from the middle it has 400 units to go either
    // way and a pull of 150 meets no end.
    Drag({0, 0}, {-150, 0}, 5);
    EXPECT_LT(content.transform().localPosition().x, before - 100);
    EXPECT_EQ(counter->total, 0) << "a press that scrolled is no click";
}

}  // namespace
}  // namespace md::test
