// SPDX-License-Identifier: MIT
#pragma once
// An argument of an operation called by name: from a button binding, an input script, a message
// or an animation event. Numbers, truth values, text, object references, or anything else a
// message carries.

#include <any>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Ref.h"

namespace md {

class SceneObject;

class Value {
public:
    Value() = default;
    Value(bool b) : v_(b) {}
    // Integers and floats are all stored as double, so isNumber and As have one numeric kind to
    // deal with.
    Value(int i) : v_(static_cast<double>(i)) {}
    Value(float f) : v_(static_cast<double>(f)) {}
    Value(double d) : v_(d) {}
    // Without this overload a text literal would become a bool, since the built-in pointer
    // conversion wins over one to std::string.
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(Ref<SceneObject> o) : v_(std::move(o)) {}
    Value(SceneObject* o);
    // Any other payload, taken by value (a message's record, say).
    template <class T>
    static Value Any(T payload) {
        // Goes around the constructors, so even a bool or number passed here is kept as an opaque
        // payload, and isBool and isNumber are false for it.
        Value v;
        v.v_ = std::any(std::move(payload));
        return v;
    }

    bool isNone() const { return std::holds_alternative<std::monostate>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isObject() const { return std::holds_alternative<Ref<SceneObject>>(v_); }
    std::string Describe() const;

    template <class T>
    T As() const;

private:
    // The empty alternative comes first, which makes a default Value none.
    std::variant<std::monostate, bool, double, std::string, Ref<SceneObject>, std::any> v_;
};

struct ValueError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
T Value::As() const {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>) {
        if (isBool()) return std::get<bool>(v_);
        if (isNumber()) return std::get<double>(v_) != 0;
    } else if constexpr (std::is_arithmetic_v<D>) {
        // A number the type cannot hold is refused: converting it would be undefined.
        if (isNumber()) {
            const double d = std::get<double>(v_);
            // A whole type takes what truncates into its range.
            constexpr double kSlack = std::is_integral_v<D> ? 1.0 : 0.0;
            if (d > static_cast<double>(std::numeric_limits<D>::lowest()) - kSlack &&
                d < static_cast<double>(std::numeric_limits<D>::max()) + kSlack)
                return static_cast<D>(d);
        }
        if (isBool()) return static_cast<D>(std::get<bool>(v_) ? 1 : 0);
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (isString()) return std::get<std::string>(v_);
    } else if constexpr (std::is_same_v<D, SceneObject*>) {
        if (isObject()) return std::get<Ref<SceneObject>>(v_).get();
        if (isNone()) return nullptr;
    } else if constexpr (std::is_same_v<D, Ref<SceneObject>>) {
        if (isObject()) return std::get<Ref<SceneObject>>(v_);
        if (isNone()) return {};
    } else {
        if (auto* a = std::get_if<std::any>(&v_)) {
            if (auto* p = std::any_cast<D>(a)) return *p;
        }
    }
    throw ValueError("expected an argument of another kind, got " + Describe());
}

}  // namespace md
