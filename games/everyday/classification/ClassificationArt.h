// SPDX-License-Identifier: MIT
#pragma once

namespace md {
// Registers the sorting game's drawn props: "fridge", "fruit_bowl", "drawer_front" and "cubby".
void RegisterClassificationArt();
}  // namespace md
