// SPDX-License-Identifier: MIT
#pragma once

namespace md {
// Registers the mini-game frame's component types.
void RegisterMiniGameComponents();
}  // namespace md
