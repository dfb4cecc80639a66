// The polynomial easing curves that shape the game's motions. Each maps t in
// [0, 1] to [0, 1] with 0 -> 0 and 1 -> 1; t is not clamped.
#pragma once

namespace tintrove {

class UtilsEasing {
public:
    UtilsEasing() = delete;

    static constexpr float EaseInQuad(float t) { return t * t; }
    static constexpr float EaseOutQuad(float t) { return t * (2.0f - t); }
    // The in-out curves switch halves strictly below 0.5; both halves meet there.
    static constexpr float EaseInOutQuad(float t) {
        return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    }
    static constexpr float EaseInCubic(float t) { return t * t * t; }
    static constexpr float EaseOutCubic(float t) {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    static constexpr float EaseInOutCubic(float t) {
        if (t < 0.5f) {
            return 4.0f * t * t * t;
        }
        const float u = 2.0f * t - 2.0f;
        return (t - 1.0f) * u * u + 1.0f;
    }
    static constexpr float EaseInQuart(float t) { return t * t * t * t; }
    static constexpr float EaseOutQuart(float t) {
        const float u = t - 1.0f;
        return 1.0f - u * u * u * u;
    }
    static constexpr float EaseInOutQuart(float t) {
        if (t < 0.5f) {
            return 8.0f * t * t * t * t;
        }
        const float u = t - 1.0f;
        return 1.0f - 8.0f * u * u * u * u;
    }
    static constexpr float EaseInQuint(float t) { return t * t * t * t * t; }
    static constexpr float EaseOutQuint(float t) {
        const float u = t - 1.0f;
        return 1.0f + u * u * u * u * u;
    }
    static constexpr float EaseInOutQuint(float t) {
        if (t < 0.5f) {
            return 16.0f * t * t * t * t * t;
        }
        const float u = t - 1.0f;
        return 1.0f + 16.0f * u * u * u * u * u;
    }
};

} // namespace tintrove
