// SPDX-License-Identifier: MIT
#pragma once
// Small checks shared by the clip and controller readers.

#include <initializer_list>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Registry.h"

namespace md {

// Fails on any key of `j` outside `allowed` ("comment" is always allowed).
void CheckKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, const LoadContext& ctx);

// A fault met in another file while reading this one: both places are named.
[[noreturn]] void FailWithin(const LoadContext& ctx, const DataError& inner);

}  // namespace md
