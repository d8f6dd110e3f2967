// SPDX-License-Identifier: MIT
#pragma once
// The animation layer's front door for the app.

namespace md {

// Registers the component types "Animator" and "ClipPlayer" (once per process).
void RegisterAnimComponents();
// Adds the animation system to the frame (it advances animators and clip players after the
// routines and before drawing). Calling it again changes nothing.
void InstallAnimation();

}  // namespace md
