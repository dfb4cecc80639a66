// The mip levels made on the processor: an even side averages its texel
// pairs, an odd one reads at the texel centres without leaving the image,
// and every chain comes down to 1 x 1 with each side halved on the way.
#include "render/MipLevels.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tintrove {
namespace {

PixelImage Row(const std::vector<uint8_t>& values, int32_t height = 1) {
    PixelImage image(static_cast<int32_t>(values.size()), height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < image.Width; ++x) {
            const uint8_t v = values[static_cast<size_t>(x)];
            image.SetPixel(x, y, {v, static_cast<uint8_t>(255 - v), v, 255});
        }
    }
    return image;
}

TEST(MipLevelsTest, EachTexelReadsTheTexelsItCovers) {
    struct Case {
        const char* Name;
        std::vector<uint8_t> From;
        int32_t Height;
        std::vector<uint8_t> To;
    };
    const Case cases[] = {
        {"pairs averaged", {0, 10, 200, 200, 7, 9}, 2, {5, 200, 8}},
        {"a side of one stays one", {10, 20}, 1, {15}},
        {"three to one reads the middle", {0, 90, 255}, 4, {90}},
        {"five to two stays inside", {0, 40, 80, 120, 160}, 1, {30, 130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const PixelImage next = NextMipLevel(Row(c.From, c.Height));
        ASSERT_EQ(next.Width, static_cast<int32_t>(c.To.size()));
        ASSERT_EQ(next.Height, std::max(c.Height / 2, 1));
        for (int32_t x = 0; x < next.Width; ++x) {
            const uint8_t v = c.To[static_cast<size_t>(x)];
            // Every channel on its own: the second runs the other way.
            EXPECT_EQ(next.GetPixel(x, next.Height - 1),
                      (Rgba32{v, static_cast<uint8_t>(255 - v), v, 255}))
                << x;
        }
    }
}

TEST(MipLevelsTest, AChainComesDownToOneTexel) {
    PixelImage level(40, 24, {30, 60, 90, 128});
    std::vector<std::pair<int32_t, int32_t>> sizes;
    while (level.Width > 1 || level.Height > 1) {
        level = NextMipLevel(level);
        sizes.emplace_back(level.Width, level.Height);
        // A flat image stays flat at every level.
        EXPECT_EQ(level.GetPixel(level.Width - 1, level.Height - 1), (Rgba32{30, 60, 90, 128}));
    }
    const std::vector<std::pair<int32_t, int32_t>> halved = {
        {20, 12}, {10, 6}, {5, 3}, {2, 1}, {1, 1}};
    EXPECT_EQ(sizes, halved);
    EXPECT_TRUE(NextMipLevel(PixelImage()).IsEmpty());
}

} // namespace
} // namespace tintrove
