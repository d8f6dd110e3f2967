// SPDX-License-Identifier: MIT
#pragma once
// The properties a clip track can animate, by name. The animation layer knows the transform ones;
// other layers add setters for what they own (the user-interface layer sets "color", "alpha" and
// "fill" on its pictures and labels):
//
//   AnimProperties::AddSetter("alpha", [](SceneObject& o, const AnimValue& v) {
//       if (auto* image = o.GetComponent<Image>()) { image->SetAlpha(v.AsFloat()); return true; }
//       return false;
//   });
//
// A property name that no one declared is an error when a clip file is read. A declared property
// that no setter takes for a given object leaves that object alone.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace md {

class SceneObject;

enum class AnimValueKind {
    Float,  // a number ("alpha", "fill", "rotation")
    Vec2,   // [x, y] ("anchoredPosition")
    Vec3,   // [x, y] (z kept) or [x, y, z]; a number sets all three ("position", "scale")
    Color,  // [r, g, b], [r, g, b, a], "#RRGGBB" or a palette name
    Bool,   // true or false; never blended, it switches at its key ("active")
};

// One sampled value of a track: up to four numbers, `count` of them given by the clip.
struct AnimValue {
    std::array<float, 4> v{};
    int count = 1;

    float AsFloat() const { return v[0]; }
    Vec2 AsVec2() const { return {v[0], v[1]}; }
    // Components the clip did not give keep the values of `current`.
    Vec3 AsVec3(Vec3 current) const { return {v[0], v[1], count >= 3 ? v[2] : current.z}; }
    Color AsColor() const { return {v[0], v[1], v[2], v[3]}; }
    bool AsBool() const { return v[0] != 0; }
};

struct AnimPropertyInfo {
    using Setter = std::function<bool(SceneObject&, const AnimValue&)>;
    std::string name;
    AnimValueKind kind;
    // Tried in the order they were added; the first that returns true has set the value.
    std::vector<Setter> setters;
};

class AnimProperties {
public:
    // Makes a property name known to clip files. Declaring a known name again with the same kind
    // is harmless; with another kind it is a programming error (std::logic_error).
    static AnimPropertyInfo& Declare(const std::string& name, AnimValueKind kind);
    // Adds a way to set a declared property (std::logic_error for an unknown name).
    static void AddSetter(const std::string& name, AnimPropertyInfo::Setter setter);
    static const AnimPropertyInfo* Find(std::string_view name);
    // The declared names, for error messages.
    static std::string Names();
    // Sets the value on `target` through the first setter that takes it; false when none did.
    static bool Apply(const AnimPropertyInfo& property, SceneObject& target, const AnimValue& value);
};

}  // namespace md
