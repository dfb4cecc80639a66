// Linear mapping of a value from one range onto another, in integers (the
// fraction cut off towards zero) and in floats (no clamping).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace tintrove {

class UtilsMath {
public:
    UtilsMath() = delete;

    // toStart + trunc((toEnd - toStart) * (value - fromStart) / (fromEnd -
    // fromStart)), the product and quotient in float. An empty source range
    // throws std::invalid_argument; a result outside 32 bits throws
    // std::out_of_range rather than wrapping.
    static int32_t RangeMapInt(int32_t fromStart, int32_t fromEnd, int32_t toStart, int32_t toEnd,
                               int32_t value) {
        if (fromStart == fromEnd) {
            throw std::invalid_argument("RangeMapInt: fromStart equals fromEnd");
        }
        // The differences are taken in 64 bits so that wide ranges cannot wrap.
        const auto toSpan = static_cast<float>(int64_t{toEnd} - toStart);
        const auto offset = static_cast<float>(int64_t{value} - fromStart);
        const auto fromSpan = static_cast<float>(int64_t{fromEnd} - fromStart);
        const float mapped = std::trunc(toSpan * offset / fromSpan);
        // Any 32-bit toStart plus a step within +-2^32 stays inside 64 bits.
        constexpr float StepLimit = 4294967296.0f;
        if (!(mapped > -StepLimit && mapped < StepLimit)) {
            throw std::out_of_range("RangeMapInt: result does not fit in 32 bits");
        }
        const int64_t result = static_cast<int64_t>(mapped) + toStart;
        if (result < std::numeric_limits<int32_t>::min() ||
            result > std::numeric_limits<int32_t>::max()) {
            throw std::out_of_range("RangeMapInt: result does not fit in 32 bits");
        }
        return static_cast<int32_t>(result);
    }

    // toMin + (from - fromMin) / (fromMax - fromMin) * (toMax - toMin). An
    // empty source range throws std::invalid_argument.
    static float RangeMapFloat(float from, float fromMin, float fromMax, float toMin, float toMax) {
        if (fromMin == fromMax) {
            throw std::invalid_argument("RangeMapFloat: fromMin equals fromMax");
        }
        return toMin + (from - fromMin) / (fromMax - fromMin) * (toMax - toMin);
    }
};

} // namespace tintrove
