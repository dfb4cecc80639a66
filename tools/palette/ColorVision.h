// How far apart two colours look: CIEDE2000 in CIELAB (D65), for normal vision
// and for the three dichromacies simulated with the full-severity matrices of
// Machado, Oliveira and Fernandes (2009), applied to linear sRGB.
#pragma once

#include "platform/math/Color.h"

#include <array>
#include <string_view>

namespace tintrove {

struct Lab {
    double L = 0.0;
    double a = 0.0;
    double b = 0.0;
};

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

inline constexpr std::array<Vision, 4> AllVisions = {Vision::Normal, Vision::Protanopia,
                                                     Vision::Deuteranopia, Vision::Tritanopia};

std::string_view VisionName(Vision vision);

// One sRGB channel (0..1) to linear light and back.
double SrgbToLinear(double channel);
double LinearToSrgb(double channel);

// The colour as a viewer with `vision` sees it, still in 8-bit sRGB (alpha kept).
Rgba32 SimulateVision(Rgba32 color, Vision vision);

Lab SrgbToLab(Rgba32 color);
// `lightnessFactor` is the formula's kL: above 1 it weighs lightness less than
// hue and chroma (as for matching a picture's colours to a palette).
double Ciede2000(const Lab& first, const Lab& second, double lightnessFactor = 1.0);

// CIEDE2000 between the two colours as a viewer with `vision` sees them.
double ColorDifference(Rgba32 first, Rgba32 second, Vision vision);

} // namespace tintrove
