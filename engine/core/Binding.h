// SPDX-License-Identifier: MIT
#pragma once
// A call bound in a scene file: an operation of a component type on a target object, with its
// arguments. Buttons and animation events use these; a binding naming an unknown operation fails
// when the file is read.

#include <string>
#include <vector>

#include "engine/core/Registry.h"

namespace md {

struct Binding {
    Ref<SceneObject> target;   // empty: the object that owns the binding
    std::string type;          // "MenuManager"
    std::string operation;     // "LoadScene"
    std::vector<Value> args;

    // Calls the operation on the target's component of that type (errors are logged, not thrown).
    void Invoke(SceneObject& owner) const;
    std::string Describe() const { return type + "." + operation; }
};

// {"target": "@Canvas", "call": "MenuManager.LoadScene", "arg": "MainScene"}; "args": [..] for
// several; no "target" means the owning object itself.
template <>
struct Codec<Binding> {
    static void Read(const nlohmann::json& j, Binding& out, const LoadContext& ctx);
    static void Copy(const Binding& f, Binding& t, const CopyMap& m);
};

// Checks that `type` is a registered component type with the operation taking `arity` arguments.
void CheckOperation(const std::string& type, const std::string& op, size_t arity, const LoadContext& ctx);
Value ValueFromJson(const nlohmann::json& j, const LoadContext& ctx);

}  // namespace md
