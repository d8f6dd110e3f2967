// SPDX-License-Identifier: MIT
#pragma once

namespace md {
// Registers the sprite cutter's component types (the pieces' SlicedSprite).
void RegisterSlicerComponents();
}  // namespace md
