// Building, combining, applying and inverting 4x4 transforms. The inverse runs
// in double, so inverting a float matrix adds no error of its own that matters.
#include "platform/math/Mat4.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace tintrove {

namespace {

// The axes of a rotation: where it sends Right, Up and Forward.
struct Axes {
    Vec3 X, Y, Z;
};

Axes RotationAxes(Quat r) {
    const Quat q = r.Normalized();
    const float xx = q.x * q.x;
    const float yy = q.y * q.y;
    const float zz = q.z * q.z;
    const float xy = q.x * q.y;
    const float xz = q.x * q.z;
    const float yz = q.y * q.z;
    const float wx = q.w * q.x;
    const float wy = q.w * q.y;
    const float wz = q.w * q.z;
    return {{1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy)},
            {2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx)},
            {2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy)}};
}

void SetColumn(Mat4& mat, int col, Vec3 v, float w) {
    mat.At(0, col) = v.x;
    mat.At(1, col) = v.y;
    mat.At(2, col) = v.z;
    mat.At(3, col) = w;
}

Mat4 Fail(bool* ok) {
    if (ok != nullptr) {
        *ok = false;
    }
    return Mat4::Identity();
}

Mat4 Succeed(const Mat4& result, bool* ok) {
    if (ok != nullptr) {
        *ok = true;
    }
    return result;
}

} // namespace

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 result;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.At(row, k) * b.At(k, col);
            }
            result.At(row, col) = sum;
        }
    }
    return result;
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    const Axes axes = RotationAxes(r);
    Mat4 result;
    SetColumn(result, 0, axes.X * s.x, 0.0f);
    SetColumn(result, 1, axes.Y * s.y, 0.0f);
    SetColumn(result, 2, axes.Z * s.z, 0.0f);
    SetColumn(result, 3, t, 1.0f);
    return result;
}

Mat4 Mat4::WorldToView(Vec3 position, Quat rotation) {
    // A rigid transform inverts by transposing its rotation and carrying the
    // position back through it; no general inverse needed.
    const Axes axes = RotationAxes(rotation);
    Mat4 result;
    const Vec3 rows[3] = {axes.X, axes.Y, axes.Z};
    for (int row = 0; row < 3; ++row) {
        result.At(row, 0) = rows[row].x;
        result.At(row, 1) = rows[row].y;
        result.At(row, 2) = rows[row].z;
        result.At(row, 3) = -Vec3::Dot(rows[row], position);
    }
    return result;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearZ, float farZ, bool* ok) {
    // Written so that NaN fails every test.
    if (!(fovYDegrees > 0.0f && fovYDegrees < 180.0f && aspect > 0.0f && nearZ > 0.0f &&
          farZ > nearZ) ||
        !std::isfinite(aspect) || !std::isfinite(farZ)) {
        return Fail(ok);
    }
    const double focal =
        1.0 / std::tan(static_cast<double>(fovYDegrees) * std::numbers::pi / 360.0);
    const double n = nearZ;
    const double f = farZ;
    Mat4 result;
    result.At(0, 0) = static_cast<float>(focal / aspect);
    result.At(1, 1) = static_cast<float>(focal);
    // z_clip / w_clip runs from -1 at the near plane to +1 at the far one;
    // w_clip is the view depth itself.
    result.At(2, 2) = static_cast<float>((f + n) / (f - n));
    result.At(2, 3) = static_cast<float>(-2.0 * f * n / (f - n));
    result.At(3, 2) = 1.0f;
    result.At(3, 3) = 0.0f;
    return Succeed(result, ok);
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ,
                        bool* ok) {
    const double width = static_cast<double>(right) - left;
    const double height = static_cast<double>(top) - bottom;
    const double depth = static_cast<double>(farZ) - nearZ;
    if (!(width != 0.0 && height != 0.0 && depth != 0.0) || !std::isfinite(width) ||
        !std::isfinite(height) || !std::isfinite(depth)) {
        return Fail(ok);
    }
    Mat4 result;
    result.At(0, 0) = static_cast<float>(2.0 / width);
    result.At(1, 1) = static_cast<float>(2.0 / height);
    result.At(2, 2) = static_cast<float>(2.0 / depth);
    result.At(0, 3) = static_cast<float>(-(static_cast<double>(right) + left) / width);
    result.At(1, 3) = static_cast<float>(-(static_cast<double>(top) + bottom) / height);
    result.At(2, 3) = static_cast<float>(-(static_cast<double>(farZ) + nearZ) / depth);
    return Succeed(result, ok);
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    const Vec3 affine = MultiplyPoint3x4(p);
    const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    return affine / w;
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
    return MultiplyVector(p) + Vec3{m[12], m[13], m[14]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Mat4 Mat4::Inverse(bool* ok) const {
    // Gauss-Jordan elimination on [A | I] with partial pivoting.
    double a[4][8] = {};
    double largest = 0.0;
    bool finite = true;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            a[row][col] = At(row, col);
            finite = finite && std::isfinite(a[row][col]);
            largest = std::max(largest, std::abs(a[row][col]));
        }
        a[row][4 + row] = 1.0;
    }
    // A zero matrix, or one holding infinity or NaN, has no inverse.
    if (!finite || largest == 0.0) {
        return Fail(ok);
    }
    // Elimination in double leaves about 1e-16 of the largest entry where an
    // exact zero belongs; 1e-12 is well clear of that and far below any pivot
    // a meaningful float matrix has.
    const double minPivot = largest * 1e-12;
    for (int col = 0; col < 4; ++col) {
        int pivotRow = col;
        for (int row = col + 1; row < 4; ++row) {
            if (std::abs(a[row][col]) > std::abs(a[pivotRow][col])) {
                pivotRow = row;
            }
        }
        if (!(std::abs(a[pivotRow][col]) > minPivot)) {
            return Fail(ok);
        }
        if (pivotRow != col) {
            std::swap(a[pivotRow], a[col]);
        }
        const double pivot = a[col][col];
        for (double& value : a[col]) {
            value /= pivot;
        }
        for (int row = 0; row < 4; ++row) {
            if (row == col || a[row][col] == 0.0) {
                continue;
            }
            const double factor = a[row][col];
            for (int k = 0; k < 8; ++k) {
                a[row][k] -= factor * a[col][k];
            }
        }
    }
    Mat4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            result.At(row, col) = static_cast<float>(a[row][4 + col]);
        }
    }
    return Succeed(result, ok);
}

Mat4 Mat4::Transpose() const {
    Mat4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            result.At(col, row) = At(row, col);
        }
    }
    return result;
}

} // namespace tintrove
