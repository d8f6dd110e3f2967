// SPDX-License-Identifier: MIT
#include "engine/anim/ReadHelpers.h"

#include <nlohmann/json.hpp>

namespace md {

// Turns faults in JSON data into errors that name their place: an unlisted key fails with the list
// of allowed ones, and an inner error is thrown again behind the outer file and position.
void CheckKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, const LoadContext& ctx) {
    for (auto& [k, _] : j.items()) {
        bool known = k == "comment";
        for (const char* a : allowed) known = known || k == a;
        if (known) continue;
        std::string list;
        for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        ctx.At(k).Fail("one of " + list);
    }
}

void FailWithin(const LoadContext& ctx, const DataError& inner) {
    // An empty position means the root, giving "a.json: at top: " and then the inner message.
    throw DataError(ctx.file + ": at " + (ctx.where.empty() ? std::string("top") : ctx.where) + ": " + inner.what());
}

}  // namespace md
