// SPDX-License-Identifier: MIT
#pragma once

namespace md {

// The feeding game's component types.
void RegisterFeedAnimalComponents();

}  // namespace md
