// SPDX-License-Identifier: MIT
#pragma once
// The parts RegisterGameArt registers, one per file of this folder.

namespace md {

void RegisterPalette();
void RegisterEmojiNames();
void RegisterProps();
void RegisterSounds();

}  // namespace md
