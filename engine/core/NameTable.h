// SPDX-License-Identifier: MIT
#pragma once
// Values a game registers by name at start-up, kept in the order they came: the pictures, colours
// and sounds it hands the engine. Each name is registered once.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace md {

template <class Value>
struct Named {
    std::string name;
    Value value;
};

template <class Value>
class NameTable {
public:
    // `kind` names what the table holds in its log lines ("the picture").
    explicit NameTable(std::string kind) : kind_(std::move(kind)) {}

    // Adds `value` under `name`; true when the name is new. The same value again changes nothing;
    // another value for a known name is refused with an error in the log, and the first stays.
    bool Add(std::string_view name, Value value) {
        if (const Value* known = Find(name)) {
            if (!(*known == value))
                Log::Error(kind_ + " \"" + std::string(name) + "\" is registered twice; the first one stays");
            return false;
        }
        index_.emplace(std::string(name), entries_.size());
        entries_.push_back({std::string(name), std::move(value)});
        names_.push_back(entries_.back().name);
        return true;
    }

    // The value of that name, or nullptr.
    const Value* Find(std::string_view name) const {
        auto it = index_.find(name);
        return it != index_.end() ? &entries_[it->second].value : nullptr;
    }

    const std::vector<Named<Value>>& entries() const { return entries_; }
    const std::vector<std::string>& names() const { return names_; }

private:
    std::string kind_;
    std::vector<Named<Value>> entries_;
    std::vector<std::string> names_;
    std::map<std::string, size_t, std::less<>> index_;
};

}  // namespace md
