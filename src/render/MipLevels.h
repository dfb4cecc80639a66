// The smaller copies of an image that a texture is read from where it is drawn
// smaller than it is, made on the processor: a software rasteriser makes them
// with a draw per level, tens of milliseconds an image on the first frame.
#pragma once

#include "platform/image/PixelImage.h"

namespace tintrove {

// The next level down: each side halved (to no less than 1), each texel read
// from the image at its centre with bilinear filtering, as GL's own mipmap
// generation reads it. Every texel of an even side is the average of its two
// source texels.
PixelImage NextMipLevel(const PixelImage& image);

} // namespace tintrove
