// SPDX-License-Identifier: MIT
#pragma once
// Registers the drawing components under their class names ("Camera", "SpriteRenderer",
// "MeshFilter", "MeshRenderer", "SpritePiece", "ParticleSystem", "Trail") and lets scene files
// name palette colours. Once per process; calling again does nothing.

namespace md {

void RegisterRenderComponents();

}  // namespace md
