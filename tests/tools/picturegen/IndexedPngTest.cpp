// Pictures stored small: reduced to a few colours and written as an indexed
// PNG that reads back pixel for pixel, transparency included.
#include "picturegen/IndexedPng.h"

#include "platform/image/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace tintrove {
namespace {

namespace fs = std::filesystem;

// An image of `colors` distinct colours over two rows: the first pixel
// transparent, every other one half transparent.
PixelImage Colours(int colors) {
    PixelImage image(colors, 2);
    for (int32_t x = 0; x < colors; ++x) {
        // The cast wraps at 256 and the colours still differ: x = 256 gives an opaque {0, 255, 0,
        // 255}, while x = 0 is fully clear. Odd and even x differ in alpha, and within each kind
        // the red value tells them apart.
        const auto v = static_cast<uint8_t>(x);
        const Rgba32 color = x == 0       ? Rgba32{}
                             : x % 2 == 1 ? Rgba32{v, 40, 90, 128}
                                          : Rgba32{v, static_cast<uint8_t>(255 - v),
                                                   static_cast<uint8_t>(v * 7), 255};
        image.SetPixel(x, 0, color);
        // The second row is the first one mirrored, so the clear pixel lies at (0, 0) and at
        // (colors - 1, 1).
        image.SetPixel(colors - 1 - x, 1, color);
    }
    return image;
}

// Counts all fully clear pixels as one colour, whatever red, green and blue they carry, since none
// of it can be seen.
size_t DistinctColours(const PixelImage& image) {
    std::set<std::tuple<uint8_t, uint8_t, uint8_t, uint8_t>> seen;
    for (int32_t y = 0; y < image.Height; ++y) {
        for (int32_t x = 0; x < image.Width; ++x) {
            const Rgba32 c = image.GetPixel(x, y);
            seen.insert(c.a == 0 ? std::tuple<uint8_t, uint8_t, uint8_t, uint8_t>{}
                                 : std::tuple{c.r, c.g, c.b, c.a});
        }
    }
    return seen.size();
}

class IndexedPngTest : public testing::Test {
protected:
    // A folder of its own: the suite's tests run side by side, and so may
    // other builds' suites.
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's in this buffer, so the string must be
        // writable and Dir is taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "tintrove-indexed-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        Path = Dir / "picture.png";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(Dir, ignored);
    }
    fs::path Dir;
    fs::path Path;
};

TEST_F(IndexedPngTest, ReadsBackPixelForPixelAtEveryBitDepth) {
    // 1, 2, 4 and 8 bits per pixel.
    for (const int colors : {2, 4, 16, 256}) {
        SCOPED_TRACE(std::to_string(colors) + " colours");
        const PixelImage image = Colours(colors);
        std::string error;
        ASSERT_TRUE(SaveIndexedPng(Path.string(), image, error)) << error;
        const std::optional<PixelImage> read = LoadPng(Path.string(), error);
        ASSERT_TRUE(read) << error;
        // Sizes are asserted before the loop, which reads both images by the wanted width and
        // height.
        ASSERT_EQ(read->Width, image.Width);
        ASSERT_EQ(read->Height, image.Height);
        for (int32_t y = 0; y < image.Height; ++y) {
            for (int32_t x = 0; x < image.Width; ++x) {
                const Rgba32 want = image.GetPixel(x, y);
                const Rgba32 got = read->GetPixel(x, y);
                EXPECT_EQ(got.a, want.a) << x << "," << y;
                // Under zero alpha only the alpha has to survive; the colour beneath it is free to
                // change.
                if (want.a != 0) {
                    EXPECT_EQ(got, want) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(IndexedPngTest, MoreColoursThanAPaletteHoldsAreRefused) {
    std::string error;
    // One colour more than the 256 entries an 8-bit index can reach. The second call has just two
    // colours, so the path alone makes it fail.
    EXPECT_FALSE(SaveIndexedPng(Path.string(), Colours(257), error));
    EXPECT_NE(error.find("colours do not fit an indexed PNG"), std::string::npos) << error;
    EXPECT_FALSE(SaveIndexedPng("/nonexistent-folder/x.png", Colours(2), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST_F(IndexedPngTest, ReducingKeepsFewColoursClearPixelsClearAndFewColoursExact) {
    const PixelImage many = Colours(200);
    const PixelImage reduced = ReduceColors(many, 24);
    EXPECT_LE(DistinctColours(reduced), 24u);
    EXPECT_EQ(reduced.GetPixel(0, 0).a, 0);
    EXPECT_EQ(reduced.GetPixel(many.Width - 1, 1).a, 0);
    // Six colours already fit within 24, so none may be merged or shifted; clear pixels are left
    // out of the comparison.
    const PixelImage few = Colours(6);
    const PixelImage kept = ReduceColors(few, 24);
    for (int32_t y = 0; y < few.Height; ++y) {
        for (int32_t x = 0; x < few.Width; ++x) {
            if (few.GetPixel(x, y).a != 0) {
                EXPECT_EQ(kept.GetPixel(x, y), few.GetPixel(x, y)) << x << "," << y;
            }
        }
    }
}

} // namespace
} // namespace tintrove
