// SPDX-License-Identifier: MIT
#pragma once
// A clean engine with the user interface installed, a 1280 x 720 screen, a main camera and helpers
// to build canvases in code and play pointer input frame by frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace md::test {

// Writes every pointer event it takes into `log` as "<name>.<Event>".
class EventLog : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
public:
    std::vector<std::string> log;
    void OnPointerDown(const PointerEvent&) override { Write("Down"); }
    void OnPointerUp(const PointerEvent&) override { Write("Up"); }
    void OnPointerClick(const PointerEvent&) override { Write("Click"); }
    void OnBeginDrag(const PointerEvent&) override { Write("BeginDrag"); }
    void OnDrag(const PointerEvent&) override { Write("Drag"); }
    void OnEndDrag(const PointerEvent&) override { Write("EndDrag"); }

private:
    void Write(const char* what) { log.push_back(gameObject().name() + "." + what); }
};

// An operation for button bindings to reach.
class Counter : public Component {
public:
    int total = 0;
    static void Describe(TypeInfo<Counter>& t) { t.op("Add", &Counter::Add); }
    void Add(int n) { total += n; }
};

class UiTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        static bool once = [] {
            RegisterRenderComponents();
            RegisterUiComponents();
            Registry::Get().Register<Counter>("Counter");
            UiSystem::Install();
            return true;
        }();
        (void)once;
        Engine::Reset();
        Input::Reset();
        Screen::Reset();
        PointerDispatch::Reset();
        Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        Engine::Reset();
        Input::Reset();
        Screen::Reset();
    }

public:
    // A main camera at (0, 0, -10) looking along +z, its view 10 units tall.
    Camera& MakeCamera() {
        auto& o = SceneObject::Create("Main Camera");
        o.SetTag("MainCamera");
        o.transform().SetPosition({0, 0, -10});
        return o.AddComponent<Camera>();
    }
    SceneObject& MakeCanvas(int sortingOrder = 0) {
        auto& o = SceneObject::Create("Canvas");
        o.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return o;
    }
    // A user-interface object below `parent`, anchored at the parent's centre.
    static SceneObject& MakeRect(const std::string& name, SceneObject& parent, Vec2 position, Vec2 size) {
        auto& o = SceneObject::Create(name, parent.transform());
        o.transform().EnsureRect();
        o.transform().SetSizeDelta(size);
        o.transform().SetAnchoredPosition(position);
        return o;
    }
    static SceneObject& MakePicture(const std::string& name, SceneObject& parent, Vec2 position, Vec2 size) {
        auto& o = MakeRect(name, parent, position, size);
        o.AddComponent<Image>();
        return o;
    }

    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(kDt);
    }
    // Screen pixels of a point given relative to the screen's centre (canvas units at 1280 x 720).
    static Vec2 At(Vec2 fromCentre) { return {640 + fromCentre.x, 360 + fromCentre.y}; }
    static void Tap(Vec2 fromCentre) {
        Input::QueuePointer(Input::PointerAction::Down, At(fromCentre));
        Frames();
        Input::QueuePointer(Input::PointerAction::Up, At(fromCentre));
        Frames();
    }
    // Press, move in `steps` frames to the end point, release there.
    static void Drag(Vec2 from, Vec2 to, int steps) {
        Input::QueuePointer(Input::PointerAction::Down, At(from));
        Frames();
        for (int i = 1; i <= steps; ++i) {
            Input::QueuePointer(Input::PointerAction::Move, At(from + (to - from) * (float(i) / steps)));
            Frames();
        }
        Input::QueuePointer(Input::PointerAction::Up, At(to));
        Frames();
    }
};

}  // namespace md::test
