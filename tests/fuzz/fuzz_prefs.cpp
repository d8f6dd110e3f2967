// SPDX-License-Identifier: MIT
// Preference files: any text gives a store or a reason, and what is kept reads back the same.
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/PrefsText.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    md::PrefsReading first = md::ReadPrefsText(md::fuzz::Text(data, size));
    if (!first.damage.empty()) return 0;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, value] : first.values) std::visit([&, &k = key](auto& v) { j[k] = v; }, value);
    md::PrefsReading again = md::ReadPrefsText(j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!again.damage.empty() || !again.dropped.empty() || again.values != first.values) std::abort();
    return 0;
}
