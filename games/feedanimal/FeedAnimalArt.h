// SPDX-License-Identifier: MIT
#pragma once

namespace md {

// The feeding game's own pictures and sounds: the sea foods the penguin likes, its gulp, the
// belt's roll and the ice gate's whoosh.
void RegisterFeedAnimalArt();

}  // namespace md
