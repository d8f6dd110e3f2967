// SPDX-License-Identifier: MIT
#pragma once
// The drag-and-return motion shared by the drag games (shopping, food maker, room clean-up,
// classification): a held picture floats after the finger on the canvas, a released one glides
// back to its resting place in its parent and snaps there once it is close.

#include "engine/core/Math.h"

namespace md {

class Transform;

namespace DragAndReturn {

// Depth of a resting picture in its parent, whatever depth its resting place was stored with.
inline constexpr float kRestDepth = 10;
// Closer than this (in the parent's units) to its resting place, a returning picture snaps there.
inline constexpr float kSnapDistance = 0.2f;
// The way back runs this many times slower than the follow.
inline constexpr float kReturnSlowdown = 1.5f;

// One frame of following the pointer: the world position moves towards the main camera's world
// point for the pointer's screen position (or the point a tap lifted or sends it to, TapToPlace) plus `offsetVector` (pixels) at the canvas depth, by
// `draggingSpeed` x frame time of the way; a picture taken again in its shake stops shaking. A scene
// without a main camera is a fault of the scene.
void FollowPointer(Transform& t, Vec3 offsetVector, float draggingSpeed);

// One frame of the way back: the local position moves towards (start x, start y, kRestDepth) by
// `draggingSpeed` x frame time / kReturnSlowdown of the way. Returns true on the frame it comes
// closer than kSnapDistance; it then stands exactly on that point. A refused picture shakes first
// (DropShake): until it is done, the way back waits.
bool StepHome(Transform& t, Vec3 startPosition, float draggingSpeed);

}  // namespace DragAndReturn
}  // namespace md
