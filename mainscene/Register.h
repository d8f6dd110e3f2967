// SPDX-License-Identifier: MIT
#pragma once

namespace md {
// Registers the main scene's component types: daily rewards, the carousel, the content sizer.
void RegisterMainSceneComponents();
}  // namespace md
