// 4x4 transform matrices for placing objects and projecting the scene onto the
// screen. Storage is column-major: the entry in row r, column c is m[c * 4 + r],
// so m can be handed to the graphics API as it is. Vectors are columns and a
// matrix acts from the left, so (a * b) applies b first. View space is the
// camera's own left-handed frame (x right, y up, looking along +z); the
// projections map it to clip space with x, y and z each in [-1, 1] after the
// divide by w, near plane at z = -1 and far plane at z = +1.
#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

#include <array>

namespace tintrove {

struct Mat4 {
    // A default matrix is the identity, so a forgotten assignment leaves
    // things in place instead of collapsing them to a point.
    std::array<float, 16> m = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                               0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    static constexpr Mat4 Identity() { return {}; }

    constexpr float At(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& At(int row, int col) { return m[col * 4 + row]; }

    friend constexpr bool operator==(const Mat4& a, const Mat4& b) = default;
    friend Mat4 operator*(const Mat4& a, const Mat4& b);

    // Scales by s, then rotates by r, then moves by t: an object's local space
    // into its parent's.
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    // World space into the view space of a camera standing at `position` with
    // `rotation`: the inverse of its TRS with unit scale.
    static Mat4 WorldToView(Vec3 position, Quat rotation);
    // View space into clip space through a pinhole with a vertical field of
    // view in degrees and aspect = width / height. Needs 0 < fovY < 180,
    // aspect > 0 and 0 < nearZ < farZ; anything else gives Identity and, when
    // ok is passed, *ok = false.
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ,
                            bool* ok = nullptr);
    // The view box [left, right] x [bottom, top] x [nearZ, farZ] onto clip
    // space. An empty extent on any axis gives Identity and *ok = false.
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearZ,
                             float farZ, bool* ok = nullptr);

    // The full product with (p, 1), divided by the resulting w as a projection
    // needs. A point on the camera plane (w = 0) has no image and comes back
    // with infinite or NaN components.
    Vec3 MultiplyPoint(Vec3 p) const;
    // The affine part only (rotation, scale, translation); the bottom row is
    // taken to be (0, 0, 0, 1). Cheaper for object transforms.
    Vec3 MultiplyPoint3x4(Vec3 p) const;
    // A direction: rotation and scale, no translation.
    Vec3 MultiplyVector(Vec3 v) const;

    // The inverse of any invertible matrix. A singular matrix (a pivot below
    // 1e-12 of its largest entry) or one with an infinite or NaN entry gives
    // Identity and, when ok is passed, *ok = false.
    Mat4 Inverse(bool* ok = nullptr) const;
    Mat4 Transpose() const;
};

} // namespace tintrove
