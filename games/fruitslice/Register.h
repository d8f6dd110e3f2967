// SPDX-License-Identifier: MIT
#pragma once

namespace md {
// Registers the fruit slice game's component types and installs its reactions to shattered
// fruit and bombs into the sprite cutter.
void RegisterFruitSliceComponents();
}  // namespace md
