// Rays and infinite planes of scene space, for picking: a tap on the screen
// becomes a ray from the camera, and where it meets the board's plane is the
// point the player touched.
#pragma once

#include "platform/math/Vec.h"

#include <cmath>

namespace tintrove {

struct Ray {
    Vec3 Origin;
    // Always unit length, or zero when the ray was given no direction.
    Vec3 Direction = Vec3::Forward();

    constexpr Ray() = default;
    Ray(Vec3 origin, Vec3 direction) : Origin(origin), Direction(direction.Normalized()) {}

    Vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

// The points p with Dot(Normal, p) + Distance == 0. Distance is the plane's
// signed offset from the origin, negative on the side Normal points to.
struct Plane {
    // Unit length, or zero when the plane was given no normal.
    Vec3 Normal = Vec3::Up();
    float Distance = 0.0f;

    constexpr Plane() = default;
    Plane(Vec3 inNormal, Vec3 inPoint)
        : Normal(inNormal.Normalized()), Distance(-Vec3::Dot(Normal, inPoint)) {}

    // Where the ray meets the plane, as a distance along it. True when it meets
    // at or in front of its origin. A ray running parallel to the plane (or a
    // ray or plane without a direction) never meets it: false and enter = 0.
    // A plane behind the ray: false, with the negative distance in enter.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vec3::Dot(ray.Direction, Normal);
        const float offset = -Vec3::Dot(ray.Origin, Normal) - Distance;
        // Closer to parallel than this, the hit would lie absurdly far away.
        if (std::abs(along) < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = offset / along;
        return enter >= 0.0f;
    }
};

} // namespace tintrove
