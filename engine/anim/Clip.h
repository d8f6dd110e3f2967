// SPDX-License-Identifier: MIT
#pragma once
// An animation clip: keyed tracks that move properties of an object and the objects below it, and
// events that call operations by name at set times.
//
// File (assets/anim/<name>.json, or inline in an animator file):
//   {"length": 0.35, "loop": false,
//    "tracks": [{"path": "AnimationHolder/Body", "property": "scale",
//                "keys": [{"time": 0, "value": 0.6}, {"time": 0.35, "value": 1, "ease": "backOut"}]}],
//    "events": [{"time": 0.35, "call": "AnimationEvents.PlayStarSoundFromAnim"},
//               {"time": 0.1, "call": "DisableObject", "arg": "Hand"}]}
// "path" "" (or left out) is the animated object itself. A key's "ease" shapes the way into that key
// from the one before (linear when left out). "length" defaults to the last key or event.
// An event "call" of "Type.Operation" reaches that component of the animated object; a bare
// "Operation" reaches every component of the animated object that has it.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimProperty.h"
#include "engine/anim/Easing.h"
#include "engine/core/Value.h"

namespace md {

struct LoadContext;

struct AnimKey {
    float time = 0;
    AnimValue value;
    Ease ease = Ease::Linear;
};

struct AnimTrack {
    std::string path;
    const AnimPropertyInfo* property = nullptr;
    std::vector<AnimKey> keys;  // at least one, in time order; two at one time make a jump there

    AnimValue Sample(float time) const;
};

struct ClipEvent {
    float time = 0;
    std::string type;  // empty: every component of the animated object that has the operation
    std::string operation;
    std::vector<Value> args;

    std::string Describe() const { return type.empty() ? operation : type + "." + operation; }
};

struct Clip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<ClipEvent> events;  // in time order

    // Reads a clip description. A fault throws DataError naming ctx's file, the place and what was
    // expected (unknown properties and operations included).
    static std::shared_ptr<Clip> Read(const nlohmann::json& j, std::string name, const LoadContext& ctx);
};

}  // namespace md
