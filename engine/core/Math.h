// SPDX-License-Identifier: MIT
#pragma once
// Small value types shared by every layer: vectors, colours, rotations and affine matrices.
// Everything is single precision, as the game's geometry expects.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace md {

// Gives the rest of the code its arithmetic for positions, colours, rotations and transforms, as
// plain values without shared state. Angles come in as degrees and are turned into radians only
// where sine and cosine need them. A Quat turns vectors directly, and Mat4::TRS uses it to build a
// matrix from a position, a rotation and a scale; matrices are then combined by multiplication,
// applied to points or directions, and inverted to go back. Products of rotations and of matrices
// apply the right-hand side first.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// `lo` must not be above `hi`; if it is, the result is `hi`. A NaN passes through unchanged.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Holding t to 0..1 keeps the result from running past the ends: from 10 to 20 at 1.5 this gives
// 20, while LerpUnclamped gives 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Equality is exact in each component, so two results that differ only by rounding are not
    // equal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    // A vector of length 1e-5 or less gives the zero vector instead of a division by almost
    // nothing, so callers must expect a length of 0 as well as 1.
    Vec2 Normalized() const { float l = Length(); return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{}; }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { t = Clamp01(t); return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Explicit, so that a Vec2 does not turn into a Vec3 with z = 0 unnoticed.
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const { float l = Length(); return l > 1e-5f ? *this / l : Vec3{}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        // The order of the operands matters: x cross y is +z, and y cross x is -z.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { t = Clamp01(t); return a + (b - a) * t; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Color {
    // The default is opaque white, which leaves a colour unchanged when multiplied with it.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(Color x, Color y, float t) {
        t = Clamp01(t);
        // Alpha is blended separately from the colour, not multiplied into it, so halfway from
        // White to Clear is grey at half alpha: 0.5 in all four parts.
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // From 0xRRGGBB (opaque) written as in a paint program.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        // 0xFF8000 gives r = 1, g = 128/255 (about 0.502) and b = 0. Bits above the lowest 24 are
        // ignored, so alpha comes only from its own parameter.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Quat {
    // The default is the identity rotation. The rotation methods below expect a quaternion of
    // length 1, and nothing here normalizes one again after many products.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;
    static Quat AngleAxis(float degrees, Vec3 axis) {
        Vec3 a = axis.Normalized();
        // A quaternion holds half the angle: 90 degrees about z gives sine and cosine of 45
        // degrees, so (0, 0, 0.707, 0.707). The axis needs a length above 1e-5, or x, y and z
        // become 0 and the result is in general no longer of length 1.
        float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Rotation about z only: the common case for a 2D game.
    static Quat FromZ(float degrees) { return AngleAxis(degrees, {0, 0, 1}); }
    // Applied in the order z, x, y, like most editors.
    static Quat Euler(float xDeg, float yDeg, float zDeg) {
        // The rightmost factor acts on a vector first, so swapping factors gives a different
        // rotation.
        return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
    }
    constexpr Quat operator*(Quat q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vec3 operator*(Vec3 v) const {
        // This is q * v * inverse(q) worked out without the two full products. For 90 degrees
        // about z and v = (1, 0, 0), t is (0, 1.414, 0); t * w adds (0, 1, 0) and the last cross
        // product adds (-1, 0, 0), which leaves (0, 1, 0).
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    // Flipping the vector part is the inverse only at length 1; for other lengths the result would
    // also need dividing by the squared length.
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    // Angle about z in degrees, 0..360, for rotations that are about z only.
    float ZDegrees() const {
        // atan2 gives half the angle, so the doubled value can lie between -360 and 360, and the
        // lines below bring it into range. FromZ(-90) gives -90 here and 270 in the end.
        float deg = 2.0f * std::atan2(z, w) * kRad2Deg;
        deg = std::fmod(deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    }
};

// Column-major 4x4 affine matrix.
struct Mat4 {
    // Starts as the identity. With columns stored one after another, the translation sits in m[12]
    // to m[14].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s) {
        Mat4 o;
        // The columns are the scaled axes after rotation, so a point is scaled, then turned, then
        // moved. With scale 2, 90 degrees about z and t = (5, 0, 0), the point (1, 0, 0) goes to
        // (2, 0, 0), (0, 2, 0) and finally (5, 2, 0).
        Vec3 cx = r * Vec3{s.x, 0, 0}, cy = r * Vec3{0, s.y, 0}, cz = r * Vec3{0, 0, s.z};
        o.m[0] = cx.x; o.m[1] = cx.y; o.m[2] = cx.z; o.m[3] = 0;
        o.m[4] = cy.x; o.m[5] = cy.y; o.m[6] = cy.z; o.m[7] = 0;
        o.m[8] = cz.x; o.m[9] = cz.y; o.m[10] = cz.z; o.m[11] = 0;
        o.m[12] = t.x; o.m[13] = t.y; o.m[14] = t.z; o.m[15] = 1;
        return o;
    }
    Mat4 operator*(const Mat4& b) const {
        Mat4 o;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(r, k) * b.at(k, c);
                // The sums go into a separate matrix because both operands are still being read;
                // `m = m * b` works for the same reason.
                o.at(r, c) = s;
            }
        return o;
    }
    Vec3 MultiplyPoint(Vec3 p) const {
        // The point counts as having a fourth component of 1, which brings in the translation. The
        // bottom row is not used, so there is no perspective division.
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }
    Vec3 MultiplyVector(Vec3 v) const {
        // Directions and offsets leave the translation out; moving an object must not change them.
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
    }
    // Inverse of an affine matrix (rotation, scale, translation).
    Mat4 InverseAffine() const {
        const float a = at(0, 0), b = at(0, 1), c = at(0, 2), d = at(1, 0), e = at(1, 1), f = at(1, 2), g = at(2, 0),
                    h = at(2, 1), i = at(2, 2);
        float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
        Mat4 o;
        // A matrix that flattens space, such as one with a scale of 0 on an axis, has no inverse
        // and gives the identity. Very small scales count too: 0.00005 on all three axes makes a
        // determinant of about 1.25e-13.
        if (std::fabs(det) < 1e-12f) return o;
        float inv = 1.0f / det;
        o.at(0, 0) = (e * i - f * h) * inv; o.at(0, 1) = (c * h - b * i) * inv; o.at(0, 2) = (b * f - c * e) * inv;
        o.at(1, 0) = (f * g - d * i) * inv; o.at(1, 1) = (a * i - c * g) * inv; o.at(1, 2) = (c * d - a * f) * inv;
        o.at(2, 0) = (d * h - e * g) * inv; o.at(2, 1) = (b * g - a * h) * inv; o.at(2, 2) = (a * e - b * d) * inv;
        Vec3 t{at(0, 3), at(1, 3), at(2, 3)};
        // The 3x3 part of `o` must be complete by now, since it carries the translation back. For
        // scale 2 and a shift of 10 along x, the inverse has scale 0.5 and shift -5: 3 goes to 16,
        // and 16 * 0.5 - 5 is 3 again.
        Vec3 it = o.MultiplyVector(t);
        o.at(0, 3) = -it.x; o.at(1, 3) = -it.y; o.at(2, 3) = -it.z;
        return o;
    }
};

}  // namespace md
