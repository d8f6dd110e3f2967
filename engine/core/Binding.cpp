// SPDX-License-Identifier: MIT
#include "engine/core/Binding.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace md {

// Turns a scene file's binding into a checked call that is later run by name. Reading checks the
// type, operation and argument count at once, while object arguments and the target's component
// are left to the deferred list, which runs when references can be resolved. Copying maps object
// references onto the copied tree. Invoke uses the owner when the target gives no object, and
// looks the component up again at each call.
void Binding::Invoke(SceneObject& owner) const {
    SceneObject* t = target.get();
    if (!t) t = &owner;
    Component* c = t->GetComponentByTypeName(type);
    if (!c) {
        Log::Error("Binding " + Describe() + ": \"" + t->path() + "\" has no " + type);
        return;
    }
    Engine::SafeCall(c, operation, [&] { c->Call(operation, args); });
}

// Takes single values only; a list or an object is refused. An "@path" string comes back as plain
// text, which the binding's reader replaces later.
Value ValueFromJson(const nlohmann::json& j, const LoadContext& ctx) {
    if (j.is_boolean()) return Value(j.get<bool>());
    if (j.is_number()) return Value(ReadNumber<double>(j, ctx));
    if (j.is_string()) return Value(j.get<std::string>());
    if (j.is_null()) return Value();
    ctx.Fail("an argument: a number, true or false, or a string");
}

// Goes from type to operation to count, since each check needs what the one before it found.
void CheckOperation(const std::string& type, const std::string& op, size_t arity, const LoadContext& ctx) {
    const TypeInfoBase* t = Registry::Get().Find(type);
    if (!t) ctx.Fail("a known component type, but \"" + type + "\" is unknown");
    const OpInfo* o = t->FindOp(op);
    if (!o) ctx.Fail("an operation of " + type + ", but it has none named \"" + op + "\"");
    if (o->arity != arity)
        ctx.Fail(type + "." + op + " with " + std::to_string(o->arity) + " argument(s), not " + std::to_string(arity));
}

void Codec<Binding>::Read(const nlohmann::json& j, Binding& out, const LoadContext& ctx) {
    if (!j.is_object() || !j.contains("call") || !j["call"].is_string())
        ctx.Fail("a binding {\"target\": \"@path\", \"call\": \"Type.Operation\", \"arg\": ...}");
    for (auto& [k, _] : j.items())
        if (k != "target" && k != "call" && k != "arg" && k != "args")
            ctx.At(k).Fail("one of target, call, arg, args");
    std::string call = j["call"].get<std::string>();
    // Splits at the first dot: "MenuManager.LoadScene" gives the type "MenuManager" and the
    // operation "LoadScene".
    size_t dot = call.find('.');
    if (dot == std::string::npos) ctx.At("call").Fail("\"Type.Operation\"");
    out.type = call.substr(0, dot);
    out.operation = call.substr(dot + 1);
    out.args.clear();
    // Each value keeps its own context, so that a later failure points at that very argument.
    // "arg" goes before "args": one and two of them make three.
    std::vector<std::pair<nlohmann::json, LoadContext>> raw;
    if (j.contains("arg")) raw.emplace_back(j["arg"], ctx.At("arg"));
    if (j.contains("args")) {
        if (!j["args"].is_array()) ctx.At("args").Fail("a list");
        for (size_t i = 0; i < j["args"].size(); ++i) raw.emplace_back(j["args"][i], ctx.At("args").At(i));
    }
    for (auto& [value, where] : raw) out.args.push_back(ValueFromJson(value, where));
    // A reference already holds its place in args as text, so the count checked here is the final
    // one.
    CheckOperation(out.type, out.operation, out.args.size(), ctx.At("call"));
    if (j.contains("target")) Codec<Ref<SceneObject>>::Read(j["target"], out.target, ctx.At("target"));
    LoadContext c = ctx;
    // The deferred steps write through this pointer, so the binding must stay at the same address
    // until they have run.
    Binding* b = &out;
    // An argument written "@path" is an object (a popup to show, say), found once the file is read.
    for (size_t i = 0; i < raw.size(); ++i)
        if (IsReference(raw[i].first))
            c.deferred->push_back([b, i, value = raw[i].first, where = raw[i].second] {
                b->args[i] = Value(ResolveReference(value, where));
            });
    // Once references are known, the target must carry the component.
    c.deferred->push_back([b, c] {
        // Falls back as Invoke does, here to the object being loaded; with no object at all there
        // is nothing to check.
        SceneObject* t = b->target ? b->target.get() : c.self;
        if (t && !t->GetComponentByTypeName(b->type))
            c.Fail("a target with a " + b->type + " component, but \"" + t->path() + "\" has none");
    });
}

void Codec<Binding>::Copy(const Binding& f, Binding& t, const CopyMap& m) {
    t.type = f.type;
    t.operation = f.operation;
    t.args = f.args;
    // Object arguments inside a copied tree point at the copies.
    for (Value& a : t.args)
        if (a.isObject()) a = Value(m.Map(a.As<SceneObject*>()));
    Codec<Ref<SceneObject>>::Copy(f.target, t.target, m);
}

}  // namespace md
