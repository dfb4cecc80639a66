// Rotations of scene space as unit quaternions. The scene is left-handed (x
// right, y up, z forward); a quaternion q turns a vector v into q * v * q^-1, so
// AngleAxis(90, Up) turns Forward into Right, and (a * b) * v turns by b first.
#pragma once

#include "platform/math/Vec.h"

namespace tintrove {

struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // A default quaternion is the identity, never the unusable zero quaternion.
    constexpr Quat() = default;
    constexpr Quat(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    friend constexpr bool operator==(Quat a, Quat b) = default;

    static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // A turn of `degrees` about `axis` (any length); a zero axis gives Identity.
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Turns about z first, then about x, then about y: Euler(x, y, z) equals
    // AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward). A camera
    // reads this as roll, then pitch, then yaw.
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The rotation whose z axis is `forward` and whose y axis leans as close to
    // `up` as it can. A zero forward gives Identity. When forward is parallel to
    // `up` (or `up` is zero) the world up is tried instead, and when forward is
    // vertical too the x axis is kept on world right: looking straight down
    // then is Euler(90, 0, 0) and straight up Euler(-90, 0, 0).
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());

    // The angles (x, y, z) in degrees that Euler() turns back into this
    // rotation, each in [0, 360); x is always within 90 of 0, so it lies in
    // [0, 90] or [270, 360). At x = 90 or 270 the y and z turns act about the
    // same line and cannot be told apart: z is then 0 and y holds all of it.
    Vec3 EulerAngles() const;

    // The unit quaternion in this direction; a zero quaternion gives Identity.
    Quat Normalized() const;
    // The opposite rotation (for any non-zero quaternion); zero gives Identity.
    static Quat Inverse(Quat q);
    static constexpr float Dot(Quat a, Quat b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The turn in degrees, in [0, 180], that carries rotation a onto rotation b.
    static float Angle(Quat a, Quat b);
    // Along the shorter arc at constant angular speed; t is clamped to [0, 1].
    static Quat Slerp(Quat a, Quat b, float t);
    // Straight-line blend along the shorter arc, then normalised; t is clamped to
    // [0, 1]. Cheaper than Slerp; the speed is uneven over large angles.
    static Quat Lerp(Quat a, Quat b, float t);
    // Turns `from` towards `to` by at most maxDegrees, stopping on `to`. A
    // negative step turns away from `to`, stopping once facing directly away.
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);

    // The Hamilton product: the rotation b followed by the rotation a.
    friend constexpr Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Turns v by the unit quaternion q.
    friend constexpr Vec3 operator*(Quat q, Vec3 v) {
        const Vec3 axis{q.x, q.y, q.z};
        const Vec3 t = Vec3::Cross(axis, v) * 2.0f;
        return v + t * q.w + Vec3::Cross(axis, t);
    }
};

} // namespace tintrove
