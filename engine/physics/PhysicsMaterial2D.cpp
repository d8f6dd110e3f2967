// SPDX-License-Identifier: MIT
#include "engine/physics/PhysicsMaterial2D.h"

#include <map>

namespace md {
namespace {
// Keeps the named materials in one map for the whole program. It is a function-local static, so it
// exists from its first use on, and std::less<> lets Find search with a string_view without
// building a string.
std::map<std::string, std::shared_ptr<PhysicsMaterial2D>, std::less<>>& Library() {
    static std::map<std::string, std::shared_ptr<PhysicsMaterial2D>, std::less<>> library;
    return library;
}
}  // namespace

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Define(std::string name, float friction, float bounciness) {
    auto& slot = Library()[name];
    if (!slot) slot = std::make_shared<PhysicsMaterial2D>();
    // The map has its own copy of the key by now, so the name may be moved from.
    slot->name = std::move(name);
    slot->friction = friction;
    slot->bounciness = bounciness;
    return slot;
}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Find(std::string_view name) {
    auto it = Library().find(name);
    return it == Library().end() ? nullptr : it->second;
}

}  // namespace md
