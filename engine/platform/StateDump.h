// SPDX-License-Identifier: MIT
#pragma once
// The state of a run as one JSON object, for tests and outside tools: the active scene, the frame
// count and clocks, every loaded object with its transform and shown state, and every preference.

#include <string>

#include <nlohmann/json.hpp>

namespace md {

nlohmann::json DumpState();
// Writes the dump to `file` ("-" for standard output). False (logged) when it cannot be written.
bool WriteStateDump(const std::string& file);

}  // namespace md
