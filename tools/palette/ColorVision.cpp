/*
 * Simulates colour vision deficiencies and measures how different two colours look. Both start in
 * SeenLinear, which turns sRGB bytes into linear light and applies the deficiency's matrix there.
 * SimulateVision then encodes the result back to bytes, while ColorDifference carries it on
 * through XYZ to Lab and compares with CIEDE2000. Nothing is kept between calls.
 */
#include "palette/ColorVision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tintrove {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Linear = std::array<double, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
constexpr Matrix Protanopia = {{{0.152286, 1.052583, -0.204868},
                                {0.114503, 0.786281, 0.099216},
                                {-0.003882, -0.048116, 1.051998}}};
// Each row adds up to about 1, as in the other two matrices, so greys come through unchanged.
constexpr Matrix Deuteranopia = {{{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix Tritanopia = {{{1.255528, -0.076749, -0.178779},
                                {-0.078411, 0.930809, 0.147602},
                                {0.004733, 0.691367, 0.303900}}};

// Linear sRGB to CIE XYZ, D65 white (IEC 61966-2-1).
constexpr Matrix LinearToXyz = {{{0.4124564, 0.3575761, 0.1804375},
                                 {0.2126729, 0.7151522, 0.0721750},
                                 {0.0193339, 0.1191920, 0.9503041}}};
// Equal to the row sums of LinearToXyz, so linear white (1, 1, 1) gives ratios of 1 and lands on L
// = 100, a = b = 0. Change the two together.
constexpr Linear WhiteXyz = {0.95047, 1.0, 1.08883};

Linear Multiply(const Matrix& m, const Linear& v) {
    Linear out{};
    for (size_t row = 0; row < 3; ++row) {
        out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
    }
    return out;
}

// The colour in linear light as `vision` sees it, clamped to what a screen shows.
Linear SeenLinear(Rgba32 color, Vision vision) {
    Linear linear = {SrgbToLinear(color.r / 255.0), SrgbToLinear(color.g / 255.0),
                     SrgbToLinear(color.b / 255.0)};
    const Matrix* simulation = vision == Vision::Protanopia     ? &Protanopia
                               : vision == Vision::Deuteranopia ? &Deuteranopia
                               : vision == Vision::Tritanopia   ? &Tritanopia
                                                                : nullptr;
    if (simulation != nullptr) {
        linear = Multiply(*simulation, linear);
        // The matrices can leave the range: pure green under protanopia gives red 1.052583 and
        // blue -0.048116, which become 1 and 0.
        for (double& channel : linear) {
            channel = std::clamp(channel, 0.0, 1.0);
        }
    }
    return linear;
}

Lab LinearToLab(const Linear& linear) {
    const Linear xyz = Multiply(LinearToXyz, linear);
    const auto f = [](double t) {
        constexpr double Epsilon = 216.0 / 24389.0;
        constexpr double Kappa = 24389.0 / 27.0;
        // The cube root is too steep near black, so a straight line replaces it there. Both give
        // 6/29 at Epsilon, so the curve has no jump, and black comes out at L = 0.
        return t > Epsilon ? std::cbrt(t) : (Kappa * t + 16.0) / 116.0;
    };
    const double fx = f(xyz[0] / WhiteXyz[0]);
    const double fy = f(xyz[1] / WhiteXyz[1]);
    const double fz = f(xyz[2] / WhiteXyz[2]);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double Degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

std::string_view VisionName(Vision vision) {
    switch (vision) {
    case Vision::Normal:
        return "normal";
    case Vision::Protanopia:
        return "protanopia";
    case Vision::Deuteranopia:
        return "deuteranopia";
    case Vision::Tritanopia:
        return "tritanopia";
    }
    return "unknown";
}

// Takes a channel from 0 to 1, not a byte. LinearToSrgb undoes it, with its threshold at about
// 0.04045 / 12.92.
double SrgbToLinear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double channel) {
    return channel <= 0.0031308 ? channel * 12.92 : 1.055 * std::pow(channel, 1.0 / 2.4) - 0.055;
}

Rgba32 SimulateVision(Rgba32 color, Vision vision) {
    const Linear seen = SeenLinear(color, vision);
    const auto byte = [](double linear) {
        // Rounds to the nearest byte, since truncating could darken a colour by one step even
        // under normal vision. Alpha is passed through untouched.
        return static_cast<uint8_t>(
            std::lround(std::clamp(LinearToSrgb(linear), 0.0, 1.0) * 255.0));
    };
    return {byte(seen[0]), byte(seen[1]), byte(seen[2]), color.a};
}

Lab SrgbToLab(Rgba32 color) {
    return LinearToLab(SeenLinear(color, Vision::Normal));
}

// Sharma, Wu and Dalal (2005), with kC = kH = 1.
double Ciede2000(const Lab& first, const Lab& second, double lightnessFactor) {
    const double c1 = std::hypot(first.a, first.b);
    const double c2 = std::hypot(second.a, second.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Near grey g approaches 0.5, stretching a by up to half; for strong colours it falls towards
    // 0 and a is left almost as it was.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * first.a;
    const double a2 = (1.0 + g) * second.a;
    const double cp1 = std::hypot(a1, first.b);
    const double cp2 = std::hypot(a2, second.b);
    const auto hue = [](double b, double a) {
        // A grey has no hue; 0 stands in for it, and the mean hue below relies on that.
        if (a == 0.0 && b == 0.0) {
            return 0.0;
        }
        const double h = Degrees(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(first.b, a1);
    const double h2 = hue(second.b, a2);

    const double dL = second.L - first.L;
    const double dC = cp2 - cp1;
    double dh = 0.0;
    // Takes the short way round the circle: from 350 to 10 the raw difference of -340 becomes 20.
    // If either colour is grey the difference stays 0.
    if (cp1 * cp2 != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0) {
            dh -= 360.0;
        } else if (dh < -180.0) {
            dh += 360.0;
        }
    }
    // Turns the angle into a distance comparable with dL and dC, so the same angle counts for less
    // between dull colours.
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));

    const double lMean = (first.L + second.L) / 2.0;
    const double cpMean = (cp1 + cp2) / 2.0;
    double hMean = h1 + h2;
    // For 350 and 10 the plain mean would be 180, on the opposite side; the last branch gives 0.
    // With a grey, the sum is simply the other colour's hue.
    if (cp1 * cp2 != 0.0) {
        if (std::fabs(h1 - h2) <= 180.0) {
            hMean = (h1 + h2) / 2.0;
        } else if (h1 + h2 < 360.0) {
            hMean = (h1 + h2 + 360.0) / 2.0;
        } else {
            hMean = (h1 + h2 - 360.0) / 2.0;
        }
    }
    const double t =
        1.0 - 0.17 * std::cos(Radians(hMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hMean)) +
        0.32 * std::cos(Radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(Radians(4.0 * hMean - 63.0));
    // Peaks at hue 275, in the blues, and fades quickly on both sides, so the rotation term rT
    // matters only there and only at high chroma.
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rC = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
    const double lShift = std::pow(lMean - 50.0, 2.0);
    // Smallest at a mean lightness of 50, where lightness differences therefore count most.
    const double sL = 1.0 + 0.015 * lShift / std::sqrt(20.0 + lShift);
    const double sC = 1.0 + 0.045 * cpMean;
    const double sH = 1.0 + 0.015 * cpMean * t;
    const double rT = -std::sin(Radians(2.0 * dTheta)) * rC;
    // A lightnessFactor above 1 makes lightness count for less; it must not be 0.
    const double l = dL / (lightnessFactor * sL);
    const double c = dC / sC;
    const double h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

// Both colours are seen through the same vision, so a pair that it confuses scores low. Alpha
// plays no part.
double ColorDifference(Rgba32 first, Rgba32 second, Vision vision) {
    return Ciede2000(LinearToLab(SeenLinear(first, vision)),
                     LinearToLab(SeenLinear(second, vision)));
}

} // namespace tintrove
