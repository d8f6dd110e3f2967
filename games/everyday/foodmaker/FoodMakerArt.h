// SPDX-License-Identifier: MIT
#pragma once

namespace md {
// Registers the food maker's own pictures: eight potion bottles, five cookies, the masks that
// take the bites out of a cookie, the magic mixer and the plate.
void RegisterFoodMakerArt();
}  // namespace md
