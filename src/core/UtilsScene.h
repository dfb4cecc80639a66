// Small helpers for scene code: shuffling a list in place (the order in
// which the finished picture is stamped) and rounding to decimal digits.
#pragma once

#include "platform/base/Random.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tintrove {

class UtilsScene {
public:
    UtilsScene() = delete;

    // Fisher-Yates from the front: position i swaps with a position drawn
    // uniformly from i .. n-1 (possibly itself), so every order is equally
    // likely. Lists of 0 or 1 elements are left alone.
    template <class T> static void Shuffle(std::vector<T>& list, Random& random) {
        if (list.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
            throw std::length_error("Shuffle: list longer than the random source can index");
        }
        const auto n = static_cast<int32_t>(list.size());
        for (int32_t i = 0; i + 1 < n; ++i) {
            const int32_t r = random.Range(i, n);
            using std::swap;
            swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(r)]);
        }
    }

    // Rounds to `digits` decimal places in single precision, a tie going to
    // the even neighbour (0.125 -> 0.12, 0.375 -> 0.38, -0.125 -> -0.12).
    // Digit counts beyond float's range give the value back unchanged, or 0
    // for a scale that underflows, which is what rounding that far means.
    static float RoundFloat(float value, int digits) {
        const auto scale = static_cast<float>(std::pow(10.0, digits));
        if (scale == 0.0f) {
            return 0.0f * value;
        }
        const float scaled = value * scale;
        if (!std::isfinite(scaled)) {
            return value;
        }
        const float below = std::floor(scaled);
        const float fraction = scaled - below;
        float rounded = below;
        if (fraction > 0.5f || (fraction == 0.5f && std::fmod(below, 2.0f) != 0.0f)) {
            rounded = below + 1.0f;
        }
        return rounded / scale;
    }
};

} // namespace tintrove
