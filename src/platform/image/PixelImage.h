// An image in memory: 8-bit RGBA pixels, row by row from the top row down.
#pragma once

#include "platform/math/Color.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tintrove {

struct PixelImage {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Pixels; // Width * Height * 4 bytes

    PixelImage() = default;
    // The sizes are widened to size_t before multiplying, so a large image does not overflow
    // int32_t. Neither may be negative. The default fill is transparent black.
    PixelImage(int32_t width, int32_t height, Rgba32 fill = {})
        : Width(width), Height(height),
          Pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        for (size_t i = 0; i < Pixels.size(); i += 4) {
            Pixels[i] = fill.r;
            Pixels[i + 1] = fill.g;
            Pixels[i + 2] = fill.b;
            Pixels[i + 3] = fill.a;
        }
    }

    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    // Coordinates are not checked here or in SetPixel: x must lie in 0 .. Width - 1 and y in 0 ..
    // Height - 1.
    Rgba32 GetPixel(int32_t x, int32_t y) const {
        const size_t at = Offset(x, y);
        return {Pixels[at], Pixels[at + 1], Pixels[at + 2], Pixels[at + 3]};
    }
    void SetPixel(int32_t x, int32_t y, Rgba32 color) {
        const size_t at = Offset(x, y);
        Pixels[at] = color.r;
        Pixels[at + 1] = color.g;
        Pixels[at + 2] = color.b;
        Pixels[at + 3] = color.a;
    }

private:
    // Byte index of a pixel's red channel: in an image 4 wide, (1, 2) gives (2 * 4 + 1) * 4 = 36.
    size_t Offset(int32_t x, int32_t y) const {
        return (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4;
    }
};

} // namespace tintrove
