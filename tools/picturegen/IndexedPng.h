// Small pictures for the phone: an RGBA image reduced to a few colours (median
// cut, then a few rounds of nearest-colour refinement) and written as an
// indexed PNG with its transparency, at libpng's strongest compression.
#pragma once

#include "platform/image/PixelImage.h"

#include <string>

namespace tintrove {

// The image with every pixel replaced by the nearest of at most `colors` colours.
PixelImage ReduceColors(const PixelImage& image, int colors);

// False with `error` set when the file cannot be written or the image holds more
// than 256 colours.
bool SaveIndexedPng(const std::string& path, const PixelImage& image, std::string& error);

} // namespace tintrove
