// Quaternion construction, angle read-back and interpolation. The trigonometry
// runs in double so that angles survive a round trip to within a hair even for
// large inputs, and the result is rounded to float once.
#include "platform/math/Quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tintrove {

namespace {

constexpr double DegToRad = std::numbers::pi / 180.0;
constexpr double RadToDeg = 180.0 / std::numbers::pi;

// Below this length a quaternion or axis has no direction left to keep. The
// comparisons are written so that a NaN passes through and stays visible.
constexpr double DegenerateLength = 1e-15;

// When cos(x) falls below this, x is taken as exactly +-90: the y and z turns
// then share one line, and splitting it from float-rounded input is noise.
constexpr double GimbalCos = 1e-5;

struct QuatD {
    double x, y, z, w;
};

QuatD ToDouble(Quat q) {
    return {q.x, q.y, q.z, q.w};
}

Quat ToFloat(const QuatD& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

double Length(const QuatD& q) {
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

// The unit quaternion, or Identity for a zero one.
QuatD NormalizedD(const QuatD& q) {
    const double len = Length(q);
    if (len < DegenerateLength) {
        return {0.0, 0.0, 0.0, 1.0};
    }
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

double DotD(const QuatD& a, const QuatD& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Maps any angle in degrees into [0, 360); the float rounding of 359.99999...
// would otherwise land on 360.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    const auto result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result + 0.0f;
}

// Half-angle sine and cosine of a turn in degrees. Whole turns are taken off
// first, which keeps the error of huge angles from growing.
void HalfAngle(float degrees, double& s, double& c) {
    const double half = std::fmod(static_cast<double>(degrees), 360.0) * DegToRad * 0.5;
    s = std::sin(half);
    c = std::cos(half);
}

// The quaternion of the rotation whose matrix has the columns x, y and z
// (each a unit vector, together a right-angled frame).
Quat FromAxes(Vec3 xAxis, Vec3 yAxis, Vec3 zAxis) {
    const double m00 = xAxis.x;
    const double m10 = xAxis.y;
    const double m20 = xAxis.z;
    const double m01 = yAxis.x;
    const double m11 = yAxis.y;
    const double m21 = yAxis.z;
    const double m02 = zAxis.x;
    const double m12 = zAxis.y;
    const double m22 = zAxis.z;
    const double trace = m00 + m11 + m22;
    QuatD q{};
    // The largest of w, x, y, z is found first and divided by, so no division
    // goes through a near-zero value.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return ToFloat(NormalizedD(q));
}

// Slerp without the clamp on t, so RotateTowards can step backwards.
Quat SlerpUnclamped(Quat from, Quat to, double t) {
    const QuatD a = NormalizedD(ToDouble(from));
    QuatD b = NormalizedD(ToDouble(to));
    double cosHalf = DotD(a, b);
    // q and -q are the same rotation; going to the nearer one takes the short way.
    if (cosHalf < 0.0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosHalf = -cosHalf;
    }
    double wa = 1.0 - t;
    double wb = t;
    // Nearly equal rotations: acos loses its precision next to 1, and the
    // straight blend is indistinguishable from the arc.
    if (cosHalf < 1.0 - 1e-8) {
        const double half = std::acos(cosHalf);
        const double sinHalf = std::sin(half);
        wa = std::sin((1.0 - t) * half) / sinHalf;
        wb = std::sin(t * half) / sinHalf;
    }
    return ToFloat(NormalizedD(
        {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}));
}

} // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const double len =
        std::sqrt(static_cast<double>(axis.x) * axis.x + static_cast<double>(axis.y) * axis.y +
                  static_cast<double>(axis.z) * axis.z);
    if (len < DegenerateLength) {
        return Identity();
    }
    double s = 0.0;
    double c = 0.0;
    HalfAngle(degrees, s, c);
    const double k = s / len;
    return ToFloat({axis.x * k, axis.y * k, axis.z * k, c});
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    double sx = 0.0;
    double cx = 0.0;
    double sy = 0.0;
    double cy = 0.0;
    double sz = 0.0;
    double cz = 0.0;
    HalfAngle(xDeg, sx, cx);
    HalfAngle(yDeg, sy, cy);
    HalfAngle(zDeg, sz, cz);
    // The product AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward)
    // written out, so it is rounded once instead of twice.
    return ToFloat({sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz,
                    cx * cy * sz - sx * sy * cz, cx * cy * cz + sx * sy * sz});
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 zAxis = forward.Normalized();
    if (zAxis == Vec3::Zero()) {
        return Identity();
    }
    // Parallel within about 1e-6 radians counts as parallel: the cross product
    // is then too short to give a trustworthy direction.
    constexpr float MinCross = 1e-6f;
    Vec3 xAxis = Vec3::Cross(up.Normalized(), zAxis);
    if (xAxis.Length() < MinCross) {
        xAxis = Vec3::Cross(Vec3::Up(), zAxis);
    }
    if (xAxis.Length() < MinCross) {
        // Looking straight up or down: keep x on world right, which tilts the
        // view about x alone.
        xAxis = Vec3::Right() - zAxis * zAxis.x;
    }
    xAxis = xAxis.Normalized();
    const Vec3 yAxis = Vec3::Cross(zAxis, xAxis);
    return FromAxes(xAxis, yAxis, zAxis);
}

Vec3 Quat::EulerAngles() const {
    const QuatD q = NormalizedD(ToDouble(*this));
    // The entries of the rotation matrix Ry * Rx * Rz that pin down the angles.
    const double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    const double m01 = 2.0 * (q.x * q.y - q.w * q.z);
    const double m02 = 2.0 * (q.x * q.z + q.w * q.y);
    const double m10 = 2.0 * (q.x * q.y + q.w * q.z);
    const double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    const double m12 = 2.0 * (q.y * q.z - q.w * q.x);
    const double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);

    const double sinX = -m12;
    const double cosX = std::hypot(m02, m22);
    if (cosX < GimbalCos) {
        // Pitched straight down (+90) or up (-90): with z = 0 the top row of
        // the matrix reads (cos y, sinX * sin y, ...).
        const double sign = sinX > 0.0 ? 1.0 : -1.0;
        return {WrapDegrees(90.0 * sign), WrapDegrees(std::atan2(sign * m01, m00) * RadToDeg),
                0.0f};
    }
    return {WrapDegrees(std::atan2(sinX, cosX) * RadToDeg),
            WrapDegrees(std::atan2(m02, m22) * RadToDeg),
            WrapDegrees(std::atan2(m10, m11) * RadToDeg)};
}

Quat Quat::Normalized() const {
    return ToFloat(NormalizedD(ToDouble(*this)));
}

Quat Quat::Inverse(Quat q) {
    const QuatD d = ToDouble(q);
    const double lengthSq = DotD(d, d);
    if (lengthSq < DegenerateLength * DegenerateLength) {
        return Identity();
    }
    return ToFloat({-d.x / lengthSq, -d.y / lengthSq, -d.z / lengthSq, d.w / lengthSq});
}

float Quat::Angle(Quat a, Quat b) {
    const QuatD qa = NormalizedD(ToDouble(a));
    const QuatD qb = NormalizedD(ToDouble(b));
    // The turn from a to b is conj(a) * b; its vector part holds sin(angle / 2)
    // and its w part cos(angle / 2). atan2 of the two stays exact for tiny
    // angles, where acos of the w part alone would lose them.
    const double vx = qa.w * qb.x - qb.w * qa.x - (qa.y * qb.z - qa.z * qb.y);
    const double vy = qa.w * qb.y - qb.w * qa.y - (qa.z * qb.x - qa.x * qb.z);
    const double vz = qa.w * qb.z - qb.w * qa.z - (qa.x * qb.y - qa.y * qb.x);
    const double sinHalf = std::sqrt(vx * vx + vy * vy + vz * vz);
    const double cosHalf = std::abs(DotD(qa, qb));
    return static_cast<float>(2.0 * std::atan2(sinHalf, cosHalf) * RadToDeg);
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    if (Dot(a, b) < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .Normalized();
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    const double angle = Angle(from, to);
    if (angle == 0.0) {
        return to;
    }
    const double t = static_cast<double>(maxDegrees) / angle;
    if (t >= 1.0) {
        return to;
    }
    // Stepping backwards stops where the remaining turn to `to` is 180.
    return SlerpUnclamped(from, to, std::max(t, 1.0 - 180.0 / angle));
}

} // namespace tintrove
