// The arc along which a ring flips onto its neighbour and a paint drop flies
// to the picture: a straight line from start to end with a parabolic bump.
#pragma once

#include "platform/math/Vec.h"

namespace tintrove {

class MathParabola {
public:
    MathParabola() = delete;

    // The line uses t clamped to [0, 1] while the bump uses t as given, so
    // past t = 1 the point stays above `end` but sinks below it; callers stop
    // at t = 1. The bump is 0 at both ends and `height` at t = 0.5.
    static Vec3 Parabola(Vec3 start, Vec3 end, float height, float t) {
        const float c = Clamp01(t);
        const float bump = -4.0f * height * t * t + 4.0f * height * t;
        return {start.x + (end.x - start.x) * c, bump + start.y + (end.y - start.y) * c,
                start.z + (end.z - start.z) * c};
    }
};

} // namespace tintrove
