// SPDX-License-Identifier: MIT
#pragma once
// An animator's state machine: parameters, layers of states playing clips, and the transitions
// between them.
//
// File (assets/anim/<name>.json, or inline as an Animator's "controller"):
//   {"parameters": {"IsOpen": "bool", "OpenMenu": "trigger", "Speed": {"type": "float", "default": 1}},
//    "updateMode": "unscaledTime",                       (optional; the animator may override it)
//    "clips": {"PopupClose": CLIP, ...},                 (optional; clips the states share)
//    "layers": [{"name": "Base", "default": "Closed",
//      "states": {"Closed": {"clip": "PopupClosed", "speed": 1, "transitions": [TRANSITION, ...]},
//                 "Idle": {}},                           (no clip: an empty state)
//      "anyState": [TRANSITION, ...]}]}
// A state's "clip" names one of "clips", a clip file, or is a clip written in place.
// TRANSITION: {"to": "Open", "when": [CONDITION, ...], "hasExitTime": true, "exitTime": 0.9,
//              "canTransitionToSelf": false (any-state transitions only)}
//   "exitTime" alone implies "hasExitTime": the transition may fire once the state's normalised
//   time has reached it. Without exit time a transition needs a condition. Transitions are cuts:
//   the new state starts at once. Each frame, before time moves on, every layer takes at most one
//   transition: any-state ones first, then those of its current state, in file order.
// Layers are applied in order; where two animate the same property, the later one wins.
// CONDITION: {"param": "IsOpen", "is": true}        a bool holds the value
//            {"param": "IsOpen", "becomes": false}  a bool was set to the value since the state
//                                                   began, and still holds it
//            {"param": "OpenMenu"}                  a trigger is set (the transition consumes it)
//            {"param": "Speed", "greater": 0.5}     also "less" (float or int), "equals",
//                                                   "notEqual" (int)

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/Clip.h"

namespace md {

struct LoadContext;

enum class AnimUpdateMode { Normal, UnscaledTime };
std::optional<AnimUpdateMode> UpdateModeFromName(std::string_view name);

enum class AnimParamType { Bool, Trigger, Float, Int };
const char* ParamTypeName(AnimParamType type);  // "bool", "trigger", "float", "int"

struct AnimParam {
    std::string name;
    AnimParamType type = AnimParamType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimCondition {
    enum class Mode { Is, Becomes, Trigger, Greater, Less, Equals, NotEqual };
    int param = 0;
    Mode mode = Mode::Is;
    float value = 0;  // the bool (0 or 1) or the threshold
};

struct AnimTransition {
    int target = 0;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = false;
};

struct AnimState {
    std::string name;
    std::shared_ptr<const Clip> clip;  // none: an empty state
    float speed = 1;
    std::vector<AnimTransition> transitions;

    // Seconds of one pass, for normalised time: an empty state or a clip of no length counts 1 s.
    float duration() const { return clip && clip->length > 0 ? clip->length : 1.0f; }
};

struct AnimLayer {
    std::string name;
    std::vector<AnimState> states;
    int defaultState = 0;
    std::vector<AnimTransition> anyState;

    int FindState(std::string_view stateName) const;  // -1 when absent
};

struct AnimController {
    std::string name;
    std::vector<AnimParam> params;
    std::vector<AnimLayer> layers;
    std::optional<AnimUpdateMode> updateMode;

    int FindParam(std::string_view paramName) const;  // -1 when absent

    // Reads a controller description; clips named by its states are loaded through AnimLibrary.
    // A fault throws DataError naming ctx's file, the place and what was expected.
    static std::shared_ptr<AnimController> Read(const nlohmann::json& j, std::string name, const LoadContext& ctx);
};

}  // namespace md
