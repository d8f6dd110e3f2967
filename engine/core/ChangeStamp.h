// SPDX-License-Identifier: MIT
#pragma once
// One number for the whole engine that moves whenever something that is drawn may have changed:
// a transform's place, turn, scale, rectangle or parent, an object made, destroyed, shown or
// hidden, a component enabled, a drawn field of a picture, label, mask, camera or renderer, a
// texture's pixels, the screen's size, the language. A frame whose stamp has not moved since the
// last frame shown would look the same, so the window does not build it at all.
//
// Fields the drawing reads are Drawn<T>: reading them is reading a T, and setting one to another
// value moves the stamp, so no assignment can be missed:
//
//   Drawn<Color> color = Color::White();
//   image.color = Color::Hex(0xFF8800);  // the next frame is drawn; the same colour again is not a change

#include <atomic>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace md {

class ChangeStamp {
public:
    static uint64_t Now() { return now_.load(std::memory_order_relaxed); }
    // Something drawn may have changed. Safe on any thread (pictures are painted on several).
    static void Bump() { now_.fetch_add(1, std::memory_order_relaxed); }
    // Sets `field` to `value`, moving the stamp only when they differ.
    template <class T, class U>
    static void Set(T& field, U&& value) {
        if (field == value) return;
        field = std::forward<U>(value);
        Bump();
    }

private:
    static inline std::atomic<uint64_t> now_{1};
};

template <class T>
class Drawn {
public:
    Drawn() = default;
    Drawn(T value) : value_(std::move(value)) {}  // NOLINT: a drawn field starts as a plain value
    Drawn(const Drawn&) = default;
    Drawn& operator=(const Drawn& other) { return *this = other.value_; }
    Drawn& operator=(T value) {
        if constexpr (std::equality_comparable<T>) {
            if (value_ == value) return *this;
        }
        value_ = std::move(value);
        ChangeStamp::Bump();
        return *this;
    }
    template <class U>
    Drawn& operator+=(const U& u) requires requires(T t) { t += u; } { return Change([&](T& v) { v += u; }); }
    template <class U>
    Drawn& operator-=(const U& u) requires requires(T t) { t -= u; } { return Change([&](T& v) { v -= u; }); }
    template <class U>
    Drawn& operator*=(const U& u) requires requires(T t) { t *= u; } { return Change([&](T& v) { v *= u; }); }

    const T& get() const { return value_; }
    operator const T&() const { return value_; }  // NOLINT: read like the value itself
    // Members of the value; through a pointer-like value, of what it points at.
    decltype(auto) operator->() const {
        if constexpr (std::is_pointer_v<T> || requires(const T& t) { t.operator->(); }) return (value_);
        else return &value_;
    }
    decltype(auto) operator*() const requires requires(const T& t) { *t; } { return *value_; }
    explicit operator bool() const requires std::is_class_v<T> && std::is_constructible_v<bool, const T&> {
        return static_cast<bool>(value_);
    }
    friend bool operator==(const Drawn& a, const T& b) requires std::equality_comparable<T> { return a.value_ == b; }
    friend bool operator==(const Drawn& a, const Drawn& b) requires std::equality_comparable<T> { return a.value_ == b.value_; }

private:
    // A compound assignment: worked on a copy and assigned, so that it moves the stamp as one.
    template <class F>
    Drawn& Change(F change) {
        T v = value_;
        change(v);
        return *this = std::move(v);
    }

    T value_{};
};

}  // namespace md
