/*
 * Blends colours and converts them between bytes and floats, clamping before any value is narrowed
 * to a byte.
 */
#include "platform/math/Color.h"

#include "platform/math/Vec.h"

namespace tintrove {

namespace {

// `t` must already be in [0, 1] for the result to fit a byte. The cast truncates: halfway from 0
// to 255 is 127.5, giving 127.
uint8_t LerpByte(uint8_t from, uint8_t to, float t) {
    const float value =
        static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<uint8_t>(value);
}

// Rounds where LerpByte truncates, so 0.5 becomes 128, and a byte sent through ToColor comes back
// unchanged.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}

} // namespace

Rgba32 Rgba32::Lerp(Rgba32 from, Rgba32 to, float t) {
    t = Clamp01(t);
    return {LerpByte(from.r, to.r, t), LerpByte(from.g, to.g, t), LerpByte(from.b, to.b, t),
            LerpByte(from.a, to.a, t)};
}

ColorRGBA Rgba32::ToColor() const {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

ColorRGBA ColorRGBA::Lerp(const ColorRGBA& from, const ColorRGBA& to, float t) {
    t = Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Rgba32 ColorRGBA::ToRgba32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

} // namespace tintrove
