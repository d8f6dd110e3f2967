// SPDX-License-Identifier: MIT
#pragma once
// One frame on the screen: begin with the main camera's background, draw the layers in order
// (the world at 0, the canvas at 100), end. The platform chooses the renderer; the world
// renderer's Draw phase runs DrawFrame once per frame.
//
// A frame is built only when the change stamp (engine/core/ChangeStamp.h) has moved since the
// last frame drawn, or the renderer lost its picture: a still frame costs nothing. The still-frame
// check, for tests and bots, builds the frames the stamp calls still anyway and logs an error when
// one differs from the last frame drawn, so a change that went past the stamp cannot go unseen.

#include <functional>

#include "engine/render/Renderer.h"

namespace md {

class FrameDrawer {
public:
    static constexpr int kWorldOrder = 0;
    static constexpr int kCanvasOrder = 100;

    // Platform side: the renderer frames are drawn on (nullptr: frames are not drawn).
    static void SetRenderer(Renderer* renderer);
    static Renderer* Current();

    // One drawing step per order, lowest first; adding at an order already taken replaces it.
    static void AddLayer(int order, std::function<void(Renderer&)> draw);
    static void RemoveLayer(int order);
    static bool HasLayer(int order);

    // BeginFrame with the main camera's background (black without a camera), every layer, EndFrame,
    // unless nothing changed since the last frame drawn. A layer that raises an error is logged and
    // the frame goes on. Nothing without a renderer (but the check's frame, while it is on).
    static void DrawFrame();
    // The next frame is drawn whatever the change stamp says (the window lost its picture).
    static void RedrawNextFrame();

    // With the check on, every frame is built, without a renderer too (at the screen's size), and
    // one the change stamp calls still must repeat the last frame built, or an error names the
    // first call that differs. Off unless the environment sets MD_CHECK_STILL_FRAMES (to anything
    // but 0), as the tests do, or a run asks for it (--check-still-frames).
    static void SetStillFrameCheck(bool on);
    static bool stillFrameCheck();
    static bool StillFrameCheckWanted();
};

// The renderer of the frame being built (the check's recorder while it is on), else the one set;
// only valid while one of them is.
Renderer& FrameRenderer();

}  // namespace md
