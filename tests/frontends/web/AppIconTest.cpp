// The drawn app icon: the tile has clear rounded corners and an opaque middle,
// the full-bleed icon fills its square and keeps the rings inside the circle
// launchers may cut out (80 % of the side), and any size draws.
#include "frontends/web/AppIcon.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tintrove {
namespace {

bool IsBackground(Rgba32 pixel) {
    // The tile's colour, darkened a little towards the edges.
    return pixel.r >= pixel.b && pixel.r - pixel.b < 40 && pixel.g > 150;
}

TEST(AppIconTest, TheTileHasClearCornersAndTheFullBleedIconKeepsItsRingsInTheSafeCircle) {
    const PixelImage tile = DrawAppIcon(192, AppIconShape::Tile);
    ASSERT_EQ(tile.Width, 192);
    EXPECT_EQ(tile.GetPixel(0, 0).a, 0);
    EXPECT_EQ(tile.GetPixel(191, 191).a, 0);
    EXPECT_EQ(tile.GetPixel(96, 96).a, 255);
    EXPECT_EQ(tile.GetPixel(96, 2).a, 255); // edges are straight between the corners

    const PixelImage full = DrawAppIcon(192, AppIconShape::FullBleed);
    int ringPixels = 0;
    for (int32_t y = 0; y < full.Height; ++y) {
        for (int32_t x = 0; x < full.Width; ++x) {
            const Rgba32 pixel = full.GetPixel(x, y);
            ASSERT_EQ(pixel.a, 255) << x << "," << y;
            const float dx = static_cast<float>(x) + 0.5f - 96.0f;
            const float dy = static_cast<float>(y) + 0.5f - 96.0f;
            if (!IsBackground(pixel)) {
                ++ringPixels;
                EXPECT_LE(std::sqrt(dx * dx + dy * dy), 0.4f * 192.0f) << x << "," << y;
            }
        }
    }
    EXPECT_GT(ringPixels, 192 * 192 / 8);

    EXPECT_EQ(DrawAppIcon(1, AppIconShape::Tile).Width, 1);
    EXPECT_EQ(DrawAppIcon(0, AppIconShape::FullBleed).Width, 1);
}

} // namespace
} // namespace tintrove
