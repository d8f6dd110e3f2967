// SPDX-License-Identifier: MIT
#pragma once
// Draws every active canvas, lowest sorting order first, in hierarchy order within each: pictures
// and texts through the renderer, children of masks clipped to the mask's shape, colours faded by
// the canvas groups above them.

namespace md {

class Renderer;

class CanvasDrawer {
public:
    static void DrawCanvases(Renderer& target);
};

}  // namespace md
