/*
 * Makes an image of half the size by sampling the source at the centre of each new texel. Taps
 * works out, once for each axis, which two source texels to read and how to weigh them;
 * NextMipLevel then blends across and down for all four channels.
 */
#include "render/MipLevels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tintrove {

namespace {

// Where each texel of a side `to` long reads the side `from` long: the two
// neighbouring source texels and the weight of the second.
struct Tap {
    int32_t First = 0;
    int32_t Second = 0;
    float Weight = 0.0f;
};

std::vector<Tap> Taps(int32_t from, int32_t to) {
    std::vector<Tap> taps(static_cast<size_t>(to));
    const float step = static_cast<float>(from) / static_cast<float>(to);
    for (int32_t i = 0; i < to; ++i) {
        // The halves line up texel centres. From 4 to 2, texel 0 reads at 0.5, an even mix of
        // texels 0 and 1; from 5 to 2 it reads at 0.75, so texel 1 weighs three quarters.
        const float at = (static_cast<float>(i) + 0.5f) * step - 0.5f;
        const float low = std::floor(at);
        const auto first = static_cast<int32_t>(low);
        // Clamping repeats the border texel, so a side of length 1 reads texel 0 twice.
        taps[static_cast<size_t>(i)] = {std::clamp(first, 0, from - 1),
                                        std::clamp(first + 1, 0, from - 1), at - low};
    }
    return taps;
}

} // namespace

PixelImage NextMipLevel(const PixelImage& image) {
    if (image.IsEmpty()) {
        return {};
    }
    PixelImage next(std::max(image.Width / 2, 1), std::max(image.Height / 2, 1));
    const std::vector<Tap> columns = Taps(image.Width, next.Width);
    const std::vector<Tap> rows = Taps(image.Height, next.Height);
    const auto texel = [&image](int32_t x, int32_t y, size_t channel) {
        const size_t at =
            (static_cast<size_t>(y) * static_cast<size_t>(image.Width) + static_cast<size_t>(x)) *
                4 +
            channel;
        return static_cast<float>(image.Pixels[at]);
    };
    // Written straight through, so the loops must stay in the order row, column, channel.
    uint8_t* out = next.Pixels.data();
    for (const Tap& row : rows) {
        for (const Tap& column : columns) {
            for (size_t channel = 0; channel < 4; ++channel) {
                const float top = texel(column.First, row.First, channel) * (1.0f - column.Weight) +
                                  texel(column.Second, row.First, channel) * column.Weight;
                const float bottom =
                    texel(column.First, row.Second, channel) * (1.0f - column.Weight) +
                    texel(column.Second, row.Second, channel) * column.Weight;
                const float value = top * (1.0f - row.Weight) + bottom * row.Weight;
                *out++ = static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
            }
        }
    }
    return next;
}

} // namespace tintrove
