// SPDX-License-Identifier: MIT
#pragma once

namespace md {
// Registers the small utility component types (frame-rate label, particle scaler).
void RegisterUtilComponents();
}  // namespace md
