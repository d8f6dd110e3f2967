// SPDX-License-Identifier: MIT
#include "engine/anim/AnimController.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimLibrary.h"
#include "engine/anim/ReadHelpers.h"

namespace md {
namespace {

using ClipMap = std::map<std::string, std::shared_ptr<const Clip>, std::less<>>;

// Turns an animator controller's JSON into an AnimController whose names are already resolved to
// indices and clip pointers. AnimController::Read works in a fixed order, parameters, shared
// clips, then layers, because each reader looks names up in what was read before it: conditions
// search the parameters, states search the shared clips, and transitions search the states of
// their own layer. A LoadContext goes down with each call and carries the place in the file, so a
// fault found deep inside can name the exact key. The first fault ends the whole read by
// exception, so callers do not see a half-filled controller.
std::optional<AnimParamType> ParamTypeFromName(std::string_view n) {
    if (n == "bool") return AnimParamType::Bool;
    if (n == "trigger") return AnimParamType::Trigger;
    if (n == "float") return AnimParamType::Float;
    if (n == "int") return AnimParamType::Int;
    return std::nullopt;
}

// Accepts a bare type name or an object; `type` points at whichever node holds the name, so one
// check serves both forms. The default is kept as a float for each type: true becomes 1, and
// without a "default" the value stays 0.
AnimParam ReadParam(const std::string& name, const nlohmann::json& j, const LoadContext& ctx) {
    const char* expected = "a parameter type \"bool\", \"trigger\", \"float\" or \"int\", or {\"type\": ..., \"default\": ...}";
    AnimParam p;
    p.name = name;
    const nlohmann::json* type = &j;
    if (j.is_object()) {
        CheckKeys(j, {"type", "default"}, ctx);
        if (!j.contains("type")) ctx.Fail(expected);
        type = &j["type"];
    }
    auto t = type->is_string() ? ParamTypeFromName(type->get<std::string>()) : std::nullopt;
    if (!t) ctx.Fail(expected);
    p.type = *t;
    if (j.is_object() && j.contains("default")) {
        const auto& d = j["default"];
        LoadContext at = ctx.At("default");
        if (p.type == AnimParamType::Bool || p.type == AnimParamType::Trigger) {
            if (!d.is_boolean()) at.Fail("true or false");
            p.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
        } else if (p.type == AnimParamType::Int) {
            p.defaultValue = static_cast<float>(ReadNumber<int>(d, at));
        } else {
            p.defaultValue = ReadNumber<float>(d, at);
        }
    }
    return p;
}

// Looks up the parameter first, because its type decides which tests fit. For example, {"param":
// "Speed", "greater": 0.5}, with Speed a float at index 2, gives param 2, mode Greater and value
// 0.5.
AnimCondition ReadCondition(const nlohmann::json& j, const AnimController& c, const LoadContext& ctx) {
    if (!j.is_object() || !j.contains("param") || !j["param"].is_string())
        ctx.Fail("a condition {\"param\": NAME, ...}");
    CheckKeys(j, {"param", "is", "becomes", "greater", "less", "equals", "notEqual"}, ctx);
    std::string name = j["param"].get<std::string>();
    AnimCondition cond;
    cond.param = c.FindParam(name);
    if (cond.param < 0) ctx.At("param").Fail("a parameter of this animator, but there is none named \"" + name + "\"");
    AnimParamType type = c.params[cond.param].type;
    // "param" and one test make two keys, and a "comment" is not counted. {"param": ...,
    // "greater": 1, "less": 5} has three and fails, where the loop below would otherwise take
    // "greater" and silently drop "less".
    if (j.size() - (j.contains("comment") ? 1 : 0) > 2) ctx.Fail("one test per condition");

    // One row per test key. boolTest asks for a bool parameter and a true or false value; intOnly
    // matters only when boolTest is false, and then shuts out float parameters.
    struct Test {
        const char* key;
        AnimCondition::Mode mode;
        bool boolTest;
        bool intOnly;
    };
    static const Test kTests[] = {{"is", AnimCondition::Mode::Is, true, false},
                                  {"becomes", AnimCondition::Mode::Becomes, true, false},
                                  {"greater", AnimCondition::Mode::Greater, false, false},
                                  {"less", AnimCondition::Mode::Less, false, false},
                                  {"equals", AnimCondition::Mode::Equals, false, true},
                                  {"notEqual", AnimCondition::Mode::NotEqual, false, true}};
    // The key count above leaves at most one test, so the order of the rows does not affect the
    // result.
    for (const Test& t : kTests) {
        if (!j.contains(t.key)) continue;
        LoadContext at = ctx.At(t.key);
        const auto& v = j[t.key];
        cond.mode = t.mode;
        if (t.boolTest) {
            if (type != AnimParamType::Bool) at.Fail(std::string("a test that fits the ") + ParamTypeName(type) + " \"" + name + "\"");
            if (!v.is_boolean()) at.Fail("true or false");
            cond.value = v.get<bool>() ? 1.0f : 0.0f;
        } else {
            // A float passes for "greater" and "less" but not for "equals" or "notEqual"; an int
            // passes for all four. Bools and triggers fit none of them.
            bool fits = type == AnimParamType::Int || (type == AnimParamType::Float && !t.intOnly);
            if (!fits) at.Fail(std::string("a test that fits the ") + ParamTypeName(type) + " \"" + name + "\"");
            cond.value = ReadNumber<float>(v, at);
        }
        return cond;
    }
    // Reached only when no test key was given. That is the complete form for a trigger, while any
    // other type still needs a test.
    if (type != AnimParamType::Trigger)
        ctx.Fail(std::string("a test for the ") + ParamTypeName(type) + " \"" + name + "\": is, becomes, greater, less, equals or notEqual");
    cond.mode = AnimCondition::Mode::Trigger;
    return cond;
}

// The layer must already hold all its state names and c all its parameters, since both are
// resolved to indices here. anyState only decides whether "canTransitionToSelf" is among the
// accepted keys.
AnimTransition ReadTransition(const nlohmann::json& j, const AnimController& c, const AnimLayer& layer, bool anyState,
                              const LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("a transition {\"to\": STATE, \"when\": [...], \"exitTime\": ...}");
    if (anyState) CheckKeys(j, {"to", "when", "hasExitTime", "exitTime", "canTransitionToSelf"}, ctx);
    else CheckKeys(j, {"to", "when", "hasExitTime", "exitTime"}, ctx);
    AnimTransition t;
    if (!j.contains("to") || !j["to"].is_string()) ctx.At("to").Fail("the name of the state to go to");
    std::string to = j["to"].get<std::string>();
    t.target = layer.FindState(to);
    if (t.target < 0) ctx.At("to").Fail("a state of layer \"" + layer.name + "\", but there is none named \"" + to + "\"");
    if (j.contains("when")) {
        if (!j["when"].is_array()) ctx.At("when").Fail("a list of conditions");
        for (size_t i = 0; i < j["when"].size(); ++i)
            t.conditions.push_back(ReadCondition(j["when"][i], c, ctx.At("when").At(i)));
    }
    // The presence of "exitTime" sets the flag first and an explicit "hasExitTime" then overrides
    // it, so this order matters. {"exitTime": 0.9, "hasExitTime": false} stores 0.9 with the flag
    // off, and then needs a condition; "hasExitTime": true alone keeps the default exit time of 1.
    t.hasExitTime = j.contains("exitTime");
    if (j.contains("hasExitTime")) {
        if (!j["hasExitTime"].is_boolean()) ctx.At("hasExitTime").Fail("true or false");
        t.hasExitTime = j["hasExitTime"].get<bool>();
    }
    if (j.contains("exitTime")) {
        // A normalised time: 1 is the end of the state's clip.
        t.exitTime = ReadNumber<float>(j["exitTime"], ctx.At("exitTime"), 0);
    }
    if (j.contains("canTransitionToSelf")) {
        if (!j["canTransitionToSelf"].is_boolean()) ctx.At("canTransitionToSelf").Fail("true or false");
        t.canTransitionToSelf = j["canTransitionToSelf"].get<bool>();
    }
    // Otherwise it would fire again every frame.
    if (!t.hasExitTime && t.conditions.empty()) ctx.Fail("a transition with a condition or an exit time");
    return t;
}

// Null gives an empty state, an object is read in place under the state's name, and a string is
// searched among the controller's shared clips before the library is asked. A shared clip
// therefore hides a clip file of the same name.
std::shared_ptr<const Clip> ReadStateClip(const nlohmann::json& j, const std::string& stateName, const ClipMap& shared,
                                          const LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    if (j.is_object()) return Clip::Read(j, stateName, ctx);
    if (!j.is_string()) ctx.Fail("a clip name, a clip {...} or null");
    std::string name = j.get<std::string>();
    if (auto it = shared.find(name); it != shared.end()) return it->second;
    // LoadClip does not know which state asked for the clip, so its error is handed on together
    // with ctx, the place in the controller that named it.
    try {
        return AnimLibrary::LoadClip(name);
    } catch (const DataError& e) {
        FailWithin(ctx, e);
    }
}

// Works in two passes, first the state names, then their contents; the default and the any-state
// list follow once the states are known. nlohmann::json keeps object keys sorted, so state indices
// follow the names and not the file: "Open" written before "Closed" still ends up after it.
// Transition lists are arrays and do keep their file order.
AnimLayer ReadLayer(const nlohmann::json& j, size_t index, const AnimController& c, const ClipMap& clips,
                    const LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("a layer {\"name\": ..., \"default\": STATE, \"states\": {...}}");
    CheckKeys(j, {"name", "default", "states", "anyState"}, ctx);
    AnimLayer layer;
    // Unnamed layers are called after their place: index 0 is "Base Layer", index 2 is "Layer 2".
    layer.name = index == 0 ? "Base Layer" : "Layer " + std::to_string(index);
    if (j.contains("name")) {
        if (!j["name"].is_string()) ctx.At("name").Fail("a layer name");
        layer.name = j["name"].get<std::string>();
    }
    if (!j.contains("states") || !j["states"].is_object() || j["states"].empty())
        ctx.At("states").Fail("the states by name {\"Closed\": {...}, ...}");
    const auto& states = j["states"];
    // Names first, so transitions may point at any state of the layer.
    for (auto& [name, _] : states.items()) layer.states.push_back(AnimState{name, nullptr, 1, {}});
    // The list has its final length by now, so `state` stays valid while ReadTransition searches
    // the same layer. Adding states inside this loop could invalidate the reference.
    for (auto& state : layer.states) {
        const auto& s = states[state.name];
        LoadContext at = ctx.At("states").At(state.name);
        if (!s.is_object()) at.Fail("a state {\"clip\": ..., \"speed\": ..., \"transitions\": [...]}");
        CheckKeys(s, {"clip", "speed", "transitions"}, at);
        if (s.contains("clip")) state.clip = ReadStateClip(s["clip"], state.name, clips, at.At("clip"));
        if (s.contains("speed")) {
            state.speed = ReadNumber<float>(s["speed"], at.At("speed"), 0);
        }
        if (s.contains("transitions")) {
            if (!s["transitions"].is_array()) at.At("transitions").Fail("a list of transitions");
            for (size_t i = 0; i < s["transitions"].size(); ++i)
                state.transitions.push_back(ReadTransition(s["transitions"][i], c, layer, false, at.At("transitions").At(i)));
        }
    }
    // There is no fallback to the first state: a missing or unknown default is a fault.
    if (!j.contains("default") || !j["default"].is_string()) ctx.At("default").Fail("the name of the layer's first state");
    layer.defaultState = layer.FindState(j["default"].get<std::string>());
    if (layer.defaultState < 0) ctx.At("default").Fail("one of the layer's states");
    if (j.contains("anyState")) {
        if (!j["anyState"].is_array()) ctx.At("anyState").Fail("a list of transitions");
        for (size_t i = 0; i < j["anyState"].size(); ++i)
            layer.anyState.push_back(ReadTransition(j["anyState"][i], c, layer, true, ctx.At("anyState").At(i)));
    }
    return layer;
}

}  // namespace

// The inverse of ParamTypeFromName, so a new type has to be added to both. ReadCondition quotes
// these words in its faults.
const char* ParamTypeName(AnimParamType type) {
    switch (type) {
        case AnimParamType::Bool: return "bool";
        case AnimParamType::Trigger: return "trigger";
        case AnimParamType::Float: return "float";
        case AnimParamType::Int: return "int";
    }
    return "";
}

// Serves both a controller's "updateMode" and the codec for the optional mode in
// AnimatedComponent.cpp. Returning nullopt for an unknown name lets each caller report the fault
// at its own place.
std::optional<AnimUpdateMode> UpdateModeFromName(std::string_view name) {
    if (name == "normal") return AnimUpdateMode::Normal;
    if (name == "unscaledTime") return AnimUpdateMode::UnscaledTime;
    return std::nullopt;
}

// Transitions and defaultState store the index found here, so the states must not be reordered or
// removed after reading.
int AnimLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Conditions store this index, so the order of params must hold once the first condition has been
// read.
int AnimController::FindParam(std::string_view paramName) const {
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].name == paramName) return static_cast<int>(i);
    return -1;
}

// Only "layers" is required. States may load clip files on the way, so the AnimLibrary directory
// has to be set before this is called. An absent "updateMode" leaves the optional empty, which is
// distinct from choosing "normal".
std::shared_ptr<AnimController> AnimController::Read(const nlohmann::json& j, std::string name, const LoadContext& ctx) {
    if (!j.is_object() || !j.contains("layers"))
        ctx.Fail("an animator controller {\"parameters\": {...}, \"layers\": [...]}");
    CheckKeys(j, {"parameters", "updateMode", "clips", "layers"}, ctx);
    auto c = std::make_shared<AnimController>();
    c->name = std::move(name);
    if (j.contains("parameters")) {
        if (!j["parameters"].is_object()) ctx.At("parameters").Fail("the parameters by name {\"IsOpen\": \"bool\", ...}");
        for (auto& [pname, spec] : j["parameters"].items())
            c->params.push_back(ReadParam(pname, spec, ctx.At("parameters").At(pname)));
    }
    if (j.contains("updateMode")) {
        auto mode = j["updateMode"].is_string() ? UpdateModeFromName(j["updateMode"].get<std::string>()) : std::nullopt;
        if (!mode) ctx.At("updateMode").Fail("\"normal\" or \"unscaledTime\"");
        c->updateMode = mode;
    }
    // Lives only for this call: states naming the same entry share one Clip through their
    // pointers, and entries no state uses are dropped with the map. They are all read regardless,
    // so a bad clip fails the controller even when unused.
    ClipMap clips;
    if (j.contains("clips")) {
        if (!j["clips"].is_object()) ctx.At("clips").Fail("the clips by name {\"PopupOpen\": {...}, ...}");
        for (auto& [cname, spec] : j["clips"].items()) clips.emplace(cname, Clip::Read(spec, cname, ctx.At("clips").At(cname)));
    }
    if (!j["layers"].is_array() || j["layers"].empty()) ctx.At("layers").Fail("a list of at least one layer");
    for (size_t i = 0; i < j["layers"].size(); ++i) c->layers.push_back(ReadLayer(j["layers"][i], i, *c, clips, ctx.At("layers").At(i)));
    return c;
}

}  // namespace md
