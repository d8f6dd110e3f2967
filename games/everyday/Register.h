// SPDX-License-Identifier: MIT
#pragma once

namespace md {
// Registers the component types of the everyday mini-games.
void RegisterEverydayComponents();
}  // namespace md
