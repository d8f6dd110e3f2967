// SPDX-License-Identifier: MIT
#include "engine/anim/AnimProperty.h"

#include <map>
#include <stdexcept>

#include "engine/core/SceneObject.h"

namespace md {
namespace {

using Table = std::map<std::string, AnimPropertyInfo, std::less<>>;

// Keeps the table of animatable properties and passes sampled values to the setters registered for
// them. The table starts with the transform properties, which have setters, and with "color",
// "alpha" and "fill", which have none, so Apply returns false for those until another layer calls
// AddSetter. Apply tries a property's setters in order and stops at the first that accepts the
// object.
void AddTransformProperties(Table& t) {
    auto add = [&t](const char* name, AnimValueKind kind, AnimPropertyInfo::Setter setter) {
        t.emplace(name, AnimPropertyInfo{name, kind, {std::move(setter)}});
    };
    add("position", AnimValueKind::Vec3, [](SceneObject& o, const AnimValue& v) {
        // The current position supplies a z the clip left out: [3, 4] on an object at (1, 2, 5)
        // gives (3, 4, 5).
        o.transform().SetLocalPosition(v.AsVec3(o.transform().localPosition()));
        return true;
    });
    add("scale", AnimValueKind::Vec3, [](SceneObject& o, const AnimValue& v) {
        o.transform().SetLocalScale(v.AsVec3(o.transform().localScale()));
        return true;
    });
    add("rotation", AnimValueKind::Float, [](SceneObject& o, const AnimValue& v) {
        o.transform().SetLocalEulerZ(v.AsFloat());
        return true;
    });
    add("anchoredPosition", AnimValueKind::Vec2, [](SceneObject& o, const AnimValue& v) {
        // Refusing an object without a rect lets Apply go on to the next setter.
        if (!o.transform().hasRect()) return false;
        o.transform().SetAnchoredPosition(v.AsVec2());
        return true;
    });
    add("active", AnimValueKind::Bool, [](SceneObject& o, const AnimValue& v) {
        o.SetActive(v.AsBool());
        return true;
    });
    // Pictures and labels belong to the user-interface layer, which adds the setters.
    t.emplace("color", AnimPropertyInfo{"color", AnimValueKind::Color, {}});
    t.emplace("alpha", AnimPropertyInfo{"alpha", AnimValueKind::Float, {}});
    t.emplace("fill", AnimPropertyInfo{"fill", AnimValueKind::Float, {}});
}

// Built on the first call, so other files may declare properties or add setters during their own
// static initialisation, in any order.
Table& Properties() {
    static Table t = [] {
        Table table;
        AddTransformProperties(table);
        return table;
    }();
    return t;
}

}  // namespace

// An existing entry keeps its setters. The reference stays valid as names are added, because
// std::map does not move its entries; the same holds for pointers from Find.
AnimPropertyInfo& AnimProperties::Declare(const std::string& name, AnimValueKind kind) {
    auto [it, added] = Properties().try_emplace(name, AnimPropertyInfo{name, kind, {}});
    if (!added && it->second.kind != kind)
        throw std::logic_error("animation property \"" + name + "\" is already declared with another kind");
    return it->second;
}

void AnimProperties::AddSetter(const std::string& name, AnimPropertyInfo::Setter setter) {
    auto it = Properties().find(name);
    if (it == Properties().end()) throw std::logic_error("animation property \"" + name + "\" is not declared");
    it->second.setters.push_back(std::move(setter));
}

const AnimPropertyInfo* AnimProperties::Find(std::string_view name) {
    auto it = Properties().find(name);
    return it == Properties().end() ? nullptr : &it->second;
}

std::string AnimProperties::Names() {
    std::string s;
    for (auto& [name, _] : Properties()) s += (s.empty() ? "" : ", ") + name;
    return s;
}

bool AnimProperties::Apply(const AnimPropertyInfo& property, SceneObject& target, const AnimValue& value) {
    for (auto& set : property.setters)
        if (set(target, value)) return true;
    return false;
}

}  // namespace md
