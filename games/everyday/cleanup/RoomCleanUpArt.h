// SPDX-License-Identifier: MIT
#pragma once

namespace md {
// Registers the room clean-up game's own pictures with the engine's painters.
void RegisterRoomCleanUpArt();
}  // namespace md
