// SPDX-License-Identifier: MIT
#pragma once
// Play with keys or with one switch. Tab and Shift+Tab step a focus ring over everything on the
// screen that a press would reach (every picture or button whose press handler a tap at its middle
// finds, so nothing covered by a popup), the arrow keys move it to the nearest one that way, and
// Enter or Space presses it: a tap at its middle, through the same dispatch as a finger. The game
// adds targets of its own (the places a lifted picture can go, flying fruit) with AddSource. With
// scanning on, the focus steps by itself every few seconds, so that one key plays everything.
// The ring shows once a key is used (always while scanning) and hides at a finger's press.
//
//   KeyboardFocus::SetScanSeconds(1.5f);  // one-switch play

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace md {

class SceneObject;

struct FocusTarget {
    Vec2 min, max;         // screen pixels, origin lower left
    const void* id = nullptr;  // what it is, so the focus stays on it as it moves
    // What Enter does; empty: a tap at the middle.
    std::function<void()> press;
    Vec2 middle() const { return (min + max) * 0.5f; }
};

class KeyboardFocus : public EngineSystem {
public:
    // Canvas units the ring stands off the target's edges.
    static constexpr float kRingMargin = 10;

    // Adds the system to the engine (once; again is harmless).
    static void Install();
    static void Uninstall();
    // A game's own targets, asked for each frame the focus is used.
    static void AddSource(std::function<void(std::vector<FocusTarget>&)> source);
    // Seconds between the steps of one-switch scanning; 0 turns it off.
    static void SetScanSeconds(float seconds);
    static void SetRingColour(Color colour);
    // A tap at a screen point, as a finger's: down now, up a frame later.
    static void Tap(Vec2 at);
    // A finger's swipe from one point to another over `frames` frames (a slice).
    static void Swipe(Vec2 from, Vec2 to, int frames);
    // Every target on the screen now, in reading order (top row first, left to right).
    static std::vector<FocusTarget> Targets();
    // The focused target's id, or nullptr.
    static const void* focused();
    static bool ringShown();
    static void Reset();

    void BeginFrame() override;
    void OnSceneUnloading(Scene&) override;
};

}  // namespace md
