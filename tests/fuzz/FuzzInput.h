// SPDX-License-Identifier: MIT
#pragma once
// What every fuzz target starts with: the input as text.

#include <cstddef>
#include <cstdint>
#include <string>

namespace md::fuzz {

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace md::fuzz
