// The two colour forms of the game: four bytes (`Rgba32`) and four floats in
// [0, 1] (`ColorRGBA`), with the exact conversions between them.
#pragma once

#include <cmath>
#include <cstdint>

namespace tintrove {

struct ColorRGBA;

struct Rgba32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Rgba32() = default;
    constexpr Rgba32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}

    friend constexpr bool operator==(Rgba32 x, Rgba32 y) = default;

    // Per channel in single precision, the fraction cut off towards zero.
    static Rgba32 Lerp(Rgba32 from, Rgba32 to, float t);
    ColorRGBA ToColor() const;
};

struct ColorRGBA {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr ColorRGBA() = default;
    constexpr ColorRGBA(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    friend constexpr bool operator==(const ColorRGBA& x, const ColorRGBA& y) = default;

    static constexpr ColorRGBA White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static ColorRGBA Lerp(const ColorRGBA& from, const ColorRGBA& to, float t);
    // Clamps to [0, 1], multiplies by 255 and rounds to the nearest integer.
    Rgba32 ToRgba32() const;
};

} // namespace tintrove
