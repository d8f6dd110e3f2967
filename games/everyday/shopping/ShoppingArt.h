// SPDX-License-Identifier: MIT
#pragma once

namespace md {
// Registers the shopping game's own pictures with the engine's painters.
void RegisterShoppingArt();
}  // namespace md
