#pragma once

namespace md {
// Registers the start-up, global-state and sound component types.
void RegisterShellComponents();
}  // namespace md
