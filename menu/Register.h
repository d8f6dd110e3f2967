// SPDX-License-Identifier: MIT
#pragma once

namespace md {
// Registers the menu, popup, win-screen and rate-prompt component types.
void RegisterMenuComponents();
}  // namespace md
