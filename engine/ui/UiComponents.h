// SPDX-License-Identifier: MIT
#pragma once
// Registers the user-interface component types under their class names, for scene files.

namespace md {

// Canvas, CanvasGroup, Image, Text, Mask, Button, ScrollView, GridLayout (once per process).
void RegisterUiComponents();

}  // namespace md
