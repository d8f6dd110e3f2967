// SPDX-License-Identifier: MIT
#pragma once
// Scene files name enum values by word ("MiddleCenter", "Radial360"); this reads them and
// lists the choices when a word is wrong.

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Registry.h"

namespace md {

// Names: a constant array of {word, value} pairs with static storage.
template <class E, const auto& Names>
struct NamedEnumCodec {
    static void Read(const nlohmann::json& j, E& out, const LoadContext& ctx) {
        if (j.is_string()) {
            const std::string word = j.get<std::string>();
            for (const auto& [name, value] : Names)
                if (name == word) {
                    out = value;
                    return;
                }
        }
        std::string choices;
        for (const auto& [name, value] : Names) choices += (choices.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        ctx.Fail("one of " + choices);
    }
    static void Copy(const E& from, E& to, const CopyMap&) { to = from; }
    static std::string_view Name(E value) {
        for (const auto& [name, v] : Names)
            if (v == value) return name;
        return {};
    }
};

}  // namespace md
