// Comparisons shared by the math tests: vectors and rotations within a
// tolerance (a rotation equals its negated quaternion), angles modulo a turn,
// and printers so a failure shows the values.
#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace tintrove {

inline void PrintTo(Vec3 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline void PrintTo(Quat q, std::ostream* os) {
    *os << "Quat(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

inline ::testing::AssertionResult VecNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    const float error = std::max({std::abs(actual.x - expected.x), std::abs(actual.y - expected.y),
                                  std::abs(actual.z - expected.z)});
    if (error <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << " is not within " << tolerance << " of "
           << ::testing::PrintToString(expected);
}

// Component-wise against expected or its negation, whichever is nearer.
inline ::testing::AssertionResult SameRotation(Quat actual, Quat expected,
                                               float tolerance = 1e-5f) {
    auto error = [&](float sign) {
        return std::max(
            {std::abs(actual.x - sign * expected.x), std::abs(actual.y - sign * expected.y),
             std::abs(actual.z - sign * expected.z), std::abs(actual.w - sign * expected.w)});
    };
    if (std::min(error(1.0f), error(-1.0f)) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << " is not the rotation "
           << ::testing::PrintToString(expected);
}

// How far apart two angles in degrees are around the circle, in [0, 180].
inline float AngleGap(float a, float b) {
    const float gap = std::fmod(std::abs(a - b), 360.0f);
    return std::min(gap, 360.0f - gap);
}

} // namespace tintrove
