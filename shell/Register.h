// SPDX-License-Identifier: MIT
#pragma once

namespace md {
// Registers the start-up, global-state, sound, parental gate and sample ad component types, and
// puts the parental gate in front of every web address.
void RegisterShellComponents();
}  // namespace md
