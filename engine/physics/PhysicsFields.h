// SPDX-License-Identifier: MIT
#pragma once
// How scene files write the physics settings: enum values by name, materials by name or inline,
// and the fields every collider shares. For the physics sources only.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/EnumCodec.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/RigidBody2D.h"

namespace md {

// Ties the physics settings to the codecs that read scene files. The name tables feed the enum
// codecs, the material codec turns a JSON value into a shared material, and DescribeCommon lists
// the fields that a collider type adds to its own description. A Codec specialisation must be
// declared before code that would instantiate it, so a source that describes fields of these types
// has to include this header first.
inline constexpr std::array<std::pair<std::string_view, RigidbodyInterpolation2D>, 3> kInterpolationNames{{
    {"None", RigidbodyInterpolation2D::None},
    {"Interpolate", RigidbodyInterpolation2D::Interpolate},
    {"Extrapolate", RigidbodyInterpolation2D::Extrapolate},
}};
inline constexpr std::array<std::pair<std::string_view, RigidbodySleepMode2D>, 3> kSleepModeNames{{
    {"NeverSleep", RigidbodySleepMode2D::NeverSleep},
    {"StartAwake", RigidbodySleepMode2D::StartAwake},
    {"StartAsleep", RigidbodySleepMode2D::StartAsleep},
}};
inline constexpr std::array<std::pair<std::string_view, CollisionDetectionMode2D>, 2> kCollisionDetectionNames{{
    {"Discrete", CollisionDetectionMode2D::Discrete},
    {"Continuous", CollisionDetectionMode2D::Continuous},
}};

template <>
struct Codec<RigidbodyInterpolation2D> : NamedEnumCodec<RigidbodyInterpolation2D, kInterpolationNames> {};
template <>
struct Codec<RigidbodySleepMode2D> : NamedEnumCodec<RigidbodySleepMode2D, kSleepModeNames> {};
template <>
struct Codec<CollisionDetectionMode2D> : NamedEnumCodec<CollisionDetectionMode2D, kCollisionDetectionNames> {};

// "Name" (a material defined with PhysicsMaterial2D::Define), {"friction": f, "bounciness": b}
// (either may be left out), or null for the defaults. Copies share the material.
template <>
struct Codec<std::shared_ptr<PhysicsMaterial2D>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<PhysicsMaterial2D>& out, const LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
        } else if (j.is_string()) {
            // This is the library's own object, so a later Define under the same name changes the
            // values seen here too. Fixtures copy friction and bounciness when they are built.
            out = PhysicsMaterial2D::Find(j.get<std::string>());
            if (!out) ctx.Fail("the name of a defined physics material, but \"" + j.get<std::string>() + "\" is none");
        } else if (j.is_object()) {
            // An inline material starts from the struct's defaults: {"bounciness": 0.5} keeps a
            // friction of 0.4. It gets no name and is not put in the library, so Find does not
            // return it.
            auto material = std::make_shared<PhysicsMaterial2D>();
            for (const auto& [key, value] : j.items()) {
                if (key == "friction") Codec<float>::Read(value, material->friction, ctx.At(key));
                else if (key == "bounciness") Codec<float>::Read(value, material->bounciness, ctx.At(key));
                else ctx.At(key).Fail("\"friction\" or \"bounciness\"");
            }
            out = std::move(material);
        } else {
            ctx.Fail("a material name, {\"friction\": f, \"bounciness\": b} or null");
        }
    }
    static void Copy(const std::shared_ptr<PhysicsMaterial2D>& from, std::shared_ptr<PhysicsMaterial2D>& to,
                     const CopyMap&) {
        to = from;
    }
};

// A template because TypeInfo is tied to the concrete collider type while the members belong to
// Collider2D.
template <class T>
void Collider2D::DescribeCommon(TypeInfo<T>& t) {
    t.field("isTrigger", &Collider2D::isTrigger_)
        .field("offset", &Collider2D::offset_)
        .field("sharedMaterial", &Collider2D::material_);
}

}  // namespace md
