// A texture's pixels: images turned over into bottom-first rows, edge texels
// by wrap mode, and the rows each upload carries for the renderer.
#include "platform/image/PixelTexture.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

TEST(PixelTextureTest, ImagesTurnOverAndEdgesResolveByWrapMode) {
    PixelImage image(2, 2);
    image.SetPixel(0, 0, {1, 0, 0, 255}); // top left of the image
    image.SetPixel(1, 1, {2, 0, 0, 255}); // bottom right
    PixelTexture texture = PixelTexture::FromImage(image);
    EXPECT_EQ(texture.GetPixel(0, 1).r, 1);
    EXPECT_EQ(texture.GetPixel(1, 0).r, 2);

    texture.Wrap = PixelTexture::WrapMode::Clamp;
    EXPECT_EQ(texture.GetPixel(2, 0).r, 2);
    EXPECT_EQ(texture.GetPixel(-1, 5).r, 1);
    texture.Wrap = PixelTexture::WrapMode::Repeat;
    EXPECT_EQ(texture.GetPixel(2, 1).r, 1);
    EXPECT_EQ(texture.GetPixel(-1, -2).r, 2);

    EXPECT_EQ(PixelTexture().GetPixel(0, 0), Rgba32{});
    EXPECT_TRUE(PixelTexture(-3, 4).IsEmpty());
}

TEST(PixelTextureTest, EachUploadCarriesTheRowsWrittenSinceTheLast) {
    PixelTexture texture(4, 10);
    EXPECT_EQ(texture.GetRevision(), 0u);
    texture.SetPixel(0, 2, {9, 9, 9, 9});
    texture.SetPixel(3, 6, {9, 9, 9, 9});
    texture.SetPixel(4, 0, {9, 9, 9, 9}); // outside: ignored
    texture.Upload();
    EXPECT_EQ(texture.GetRevision(), 1u);
    EXPECT_EQ(texture.GetUploadedRows(), (PixelTexture::RowSpan{2, 7}));
    texture.Upload();
    EXPECT_TRUE(texture.GetUploadedRows().IsEmpty());

    std::vector<uint8_t> pixels(4 * 10 * 4, 7);
    EXPECT_TRUE(texture.SetPixelData(pixels, {8, 20}));
    EXPECT_EQ(texture.GetPendingRows(), (PixelTexture::RowSpan{8, 10}));
    EXPECT_EQ(texture.GetPixel(0, 8).r, 7);
    EXPECT_EQ(texture.GetPixel(0, 7).r, 0);
    // An array of another size is refused and changes nothing.
    EXPECT_FALSE(texture.SetPixelData(std::vector<uint8_t>(12, 1)));
    EXPECT_EQ(texture.GetPixel(0, 0).r, 0);
}

} // namespace
} // namespace tintrove
