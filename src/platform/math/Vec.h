// Vectors of scene space (y is up, the board lies in the plane y = 0) and the
// integer pair that names a board cell (x = column, y = row).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>

namespace tintrove {

// lerp(a, b, t) = a + (b - a) * t with t clamped to [0, 1]: the interpolation
// the game means wherever it says "lerp".
inline float Clamp01(float t) {
    // A NaN fails both comparisons and comes back unchanged, so it carries on into whatever is
    // blended with it.
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}
inline float Lerp(float a, float b, float t) {
    // For ordinary values t = 0 gives exactly a, while at t = 1 the rounding of b - a can leave
    // the result a hair off b.
    return a + (b - a) * Clamp01(t);
}
// A t outside [0, 1] runs on past the ends: from 10 to 20, t = 1.5 gives 25, where Lerp stops at
// 20.
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }

    float Length() const { return std::sqrt(x * x + y * y); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        t = Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }

    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
    // s must not be zero; Normalized checks the length before it divides here.
    friend constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    // Compares exactly, with no tolerance: -0 equals 0, and a NaN component makes a vector unequal
    // even to itself. A test against Zero() after Normalized is still reliable, because that
    // returns exact zeros for a vector too short to use.
    friend constexpr bool operator==(Vec3 a, Vec3 b) = default;
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }

    // Per-component product, as a scale is applied.
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: Cross(Up, Forward) is Right, and swapping them
    // gives the opposite vector. Parallel or zero inputs give a zero or nearly zero result, so
    // check its length before using it as a direction.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root when only comparing; the limit must then be squared too. (3, 4, 0)
    // gives 25 here and 5 from Length.
    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    // The unit vector in this direction; the zero vector stays zero.
    Vec3 Normalized() const {
        const float len = Length();
        // A length of 1e-5 or less counts as no direction, which also keeps the division away from
        // zero. A NaN length fails the comparison and gives zero as well.
        return len > 1e-5f ? *this / len : Zero();
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        t = Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
};

struct Vec2Int {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vec2Int() = default;
    constexpr Vec2Int(int32_t xValue, int32_t yValue) : x(xValue), y(yValue) {}

    // Components are plain signed integers, so a sum must stay within int32_t; overflow is
    // undefined behaviour.
    friend constexpr Vec2Int operator+(Vec2Int a, Vec2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2Int operator-(Vec2Int a, Vec2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr bool operator==(Vec2Int a, Vec2Int b) = default;
};

} // namespace tintrove

template <> struct std::hash<tintrove::Vec2Int> {
    size_t operator()(tintrove::Vec2Int v) const noexcept {
        // Packs x into the high 32 bits and y into the low 32, so different cells never share a
        // packed value. The step through uint32_t stops a negative y from sign-extending over x:
        // (1, -1) packs to 0x00000001FFFFFFFF.
        return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32) |
                                     static_cast<uint32_t>(v.y));
    }
};
