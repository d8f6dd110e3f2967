// SPDX-License-Identifier: MIT
#pragma once

namespace md {
// Lets clips animate the user interface: "color" and "alpha" of pictures and labels (a canvas
// group's alpha first, so a popup fades as a whole) and "fill" of pictures.
void InstallInterfaceAnimation();
}  // namespace md
