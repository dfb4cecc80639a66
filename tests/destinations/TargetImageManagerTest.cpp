// The picture's mask: 100 x 100 transparent pixels per cell at level start,
// stamps stretched over their clipped square, their growth over time, the
// full reveal with the picture's animation, and uploads of the changed rows.
#include "destinations/TargetImageManager.h"

#include "DestinationsTestScene.h"
#include "platform/ui/UIRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

namespace tintrove::destinationstest {
namespace {

struct Box {
    int32_t X0 = 0;
    int32_t X1 = -1;
    int32_t Y0 = 0;
    int32_t Y1 = -1;
    friend bool operator==(const Box&, const Box&) = default;
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "columns " << box.X0 << ".." << box.X1 << ", rows " << box.Y0 << ".." << box.Y1;
}

std::shared_ptr<const PixelTexture> SolidStamp(int32_t size, Rgba32 colour) {
    auto stamp = std::make_shared<PixelTexture>(size, size);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            stamp->SetPixel(x, y, colour);
        }
    }
    return stamp;
}

// A disc with a hole and two specks around it, as a paint splat has, in one
// colour or with its right half in a second one.
std::shared_ptr<const PixelTexture> SplatStamp(int32_t size, bool twoColours,
                                               PixelTexture::WrapMode wrap) {
    auto stamp = std::make_shared<PixelTexture>(size, size);
    stamp->Wrap = wrap;
    const float c = static_cast<float>(size) * 0.5f;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - c;
            const float dy = static_cast<float>(y) + 0.5f - c;
            const float d = std::sqrt(dx * dx + dy * dy);
            const bool speck = std::abs(dx - c * 0.8f) < 2.0f && std::abs(dy) < 2.0f;
            if ((d < c * 0.6f && d > c * 0.15f) || speck || (x == size - 1 && y == 0)) {
                const bool right = twoColours && dx > 0.0f;
                stamp->SetPixel(x, y, right ? Rgba32{0, 0, 255, 200} : Rgba32{255, 255, 255, 255});
            }
        }
    }
    stamp->Upload();
    return stamp;
}

// The stamp as its definition reads: every pixel of the clipped square takes
// the stretched stamp texel when that texel's alpha is above one half.
void ReferenceStamp(std::vector<uint8_t>& mask, int32_t width, int32_t height,
                    const PixelTexture& stamp, int32_t xIdx, int32_t yIdx, float scale) {
    const int32_t cx = xIdx * 100 + 50;
    const int32_t cy = yIdx * 100 + 50;
    const auto r = static_cast<int32_t>(100.0f * scale * 0.5f);
    const int32_t x0 = std::max(cx - r, 0);
    const int32_t x1 = std::min(cx + r - 1, width - 1);
    const int32_t y0 = std::max(cy - r, 0);
    const int32_t y1 = std::min(cy + r - 1, height - 1);
    if (r < 1 || x1 < x0 || y1 < y0) {
        return;
    }
    for (int32_t py = y0; py <= y1; ++py) {
        for (int32_t px = x0; px <= x1; ++px) {
            const float t = static_cast<float>(px - x0) / static_cast<float>(x1 - x0);
            const float v = static_cast<float>(py - y0) / static_cast<float>(y1 - y0);
            const Rgba32 texel =
                stamp.GetPixel(static_cast<int32_t>(t * static_cast<float>(stamp.GetWidth())),
                               static_cast<int32_t>(v * static_cast<float>(stamp.GetHeight())));
            if (texel.a > 127) {
                const size_t at = (static_cast<size_t>(py) * static_cast<size_t>(width) +
                                   static_cast<size_t>(px)) *
                                  4;
                mask[at] = texel.r;
                mask[at + 1] = texel.g;
                mask[at + 2] = texel.b;
                mask[at + 3] = texel.a;
            }
        }
    }
}

class TargetImageManagerTest : public DestinationsTestScene {
protected:
    TargetImageManager* TargetImage = nullptr;
    StateAnimator* Animator = nullptr;
    UIImage* Mask = nullptr;
    UIImage* Picture = nullptr;

    void SetUp() override {
        DestinationsTestScene::SetUp();
        TestScene.Build([&](Scene& s) {
            SceneNode& node = s.CreateNode("Target");
            Animator = &node.AddComponent<StateAnimator>();
            Mask = &node.CreateChild("Mask").AddComponent<UIImage>();
            Mask->GetNode().AddComponent<UIRect>();
            Picture = &node.CreateChild("Picture").AddComponent<UIImage>();
            TargetImage = &node.AddComponent<TargetImageManager>();
            TargetImage->RGOM = Hub;
            TargetImage->TargetMask = Mask;
            TargetImage->TargetImage = Picture;
            TargetImage->StampTexture = SolidStamp(8, {255, 255, 255, 255});
            Hub->TargetImageMgr = TargetImage;
        });
    }

    void StartImage(int32_t gridXSize, int32_t gridYSize) {
        Levels->CurLevelMetadata = LevelWithEnd(gridXSize, gridYSize, {});
        TargetImage->StartNewGame();
    }

    // The smallest box around the mask's written pixels.
    Box Written() const {
        Box box{TargetImage->PixelWidth, -1, TargetImage->PixelHeight, -1};
        for (int32_t y = 0; y < TargetImage->PixelHeight; ++y) {
            for (int32_t x = 0; x < TargetImage->PixelWidth; ++x) {
                if (TargetImage->GetMaskPixel(x, y).a > 0.0f) {
                    box = {std::min(box.X0, x), std::max(box.X1, x), std::min(box.Y0, y),
                           std::max(box.Y1, y)};
                }
            }
        }
        return box.X1 < 0 ? Box{} : box;
    }
};

TEST_F(TargetImageManagerTest, ANewLevelStartsWithAClearMaskAndNoStamps) {
    StartImage(2, 2);
    Driver.RunFrames(3);
    TargetImage->StampColorAt(0, 1, 0.2f);
    TargetImage->MarkAllRingsStamped();
    ASSERT_EQ(TargetImage->StampEntries.size(), 1u);
    EXPECT_EQ(TargetImage->StampEntries[0].Position, Vec2Int(0, 1));
    EXPECT_FLOAT_EQ(TargetImage->StampEntries[0].StartTime,
                    static_cast<float>(TestScene.GetClock().GetTime()));
    EXPECT_FLOAT_EQ(TargetImage->StampEntries[0].Delay, 0.2f);
    EXPECT_TRUE(TargetImage->PerformFinalStamp);
    Driver.RunFrames(30);

    StartImage(5, 3);
    EXPECT_TRUE(TargetImage->StampEntries.empty());
    EXPECT_FALSE(TargetImage->PerformFinalStamp);
    EXPECT_EQ(TargetImage->PixelWidth, 500);
    EXPECT_EQ(TargetImage->PixelHeight, 300);
    ASSERT_EQ(TargetImage->PixelData.size(), 150000u * 4);
    EXPECT_TRUE(std::all_of(TargetImage->PixelData.begin(), TargetImage->PixelData.end(),
                            [](uint8_t byte) { return byte == 0; }));
    // The mask sprite shows the whole new texture, whose bytes are the mask's.
    ASSERT_NE(TargetImage->Masktexture, nullptr);
    EXPECT_EQ(Mask->Image.Texture, TargetImage->Masktexture);
    EXPECT_EQ(Mask->Image.RectSize, Vec2Int(500, 300));
    EXPECT_EQ(TargetImage->PixelData.data(), TargetImage->Masktexture->GetPixels().data());
    // Sampled smoothly, for the picture's feathered edge.
    EXPECT_EQ(TargetImage->Masktexture->Filter, PixelTexture::FilterMode::Bilinear);
    EXPECT_EQ(Mask->GetNode().GetComponent<UIRect>()->SizeDelta, Vec2(5.0f, 3.0f));
    EXPECT_FALSE(Animator->IsEnabled());
    EXPECT_TRUE(TestScene.GetLog().Errors().empty());
}

TEST_F(TargetImageManagerTest, ABoardTooLargeForAMaskIsReported) {
    StartImage(17, 16);
    EXPECT_EQ(TargetImage->PixelWidth, 0);
    EXPECT_TRUE(TargetImage->PixelData.empty());
    StartImage(0, 17);
    EXPECT_EQ(TargetImage->PixelHeight, 0);
    EXPECT_EQ(TestScene.GetLog().Errors(),
              (std::vector<std::string>{"Target picture mask too large for a board of 17 x 16",
                                        "Target picture mask too large for a board of 0 x 17"}));
    StartImage(16, 16); // the largest board the game takes has its mask
    EXPECT_EQ(TargetImage->PixelWidth, 1600);
    TargetImage->ApplyStampAt(0, 0, 1.6f);
    TargetImage->StampColorAt(0, 0, 0.0f);
    Driver.RunFrames(5);
}

TEST_F(TargetImageManagerTest, APictureThatDoesNotReadIsReportedWithItsReasonAndTheLevelPlays) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("target-picture-" + std::to_string(getpid()) + ".png");
    std::ofstream(path) << "hello";
    Levels->CurLevelTargetSprite.Path = path.string();
    StartImage(2, 2);
    std::filesystem::remove(path);
    EXPECT_EQ(Picture->Image.Image, nullptr);
    EXPECT_EQ(TestScene.GetLog().Errors(),
              std::vector<std::string>{"Target picture cannot be read: " + path.string() +
                                       ": not a PNG: it does not start with the PNG signature"});
    EXPECT_EQ(TargetImage->PixelWidth, 200);
}

TEST_F(TargetImageManagerTest, AStampCoversItsSquareClippedToTheMask) {
    struct Case {
        const char* Name;
        Vec2Int Block;
        float Scale;
        Box Expected;
    };
    const Case cases[] = {
        {"half size at the top left block", {0, 4}, 0.8f, {10, 89, 410, 489}},
        {"full size at the bottom left corner", {0, 0}, 1.6f, {0, 129, 0, 129}},
        {"full size in the middle", {2, 2}, 1.6f, {170, 329, 170, 329}},
        {"full size at the top right corner", {4, 4}, 1.6f, {370, 499, 370, 499}},
        {"too small to cover a pixel", {2, 2}, 0.01f, {}},
        {"a block right of the grid", {5, 0}, 1.6f, {}},
        {"a block below the grid", {0, -1}, 1.6f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartImage(5, 5);
        TargetImage->ApplyStampAt(c.Block.x, c.Block.y, c.Scale);
        EXPECT_EQ(Written(), c.Expected);
    }
}

TEST_F(TargetImageManagerTest, TheStampImageIsSqueezedIntoTheClippedSquareAndOnlyOpaqueTexelsCopy) {
    // Left half of the stamp red and opaque, right half blue and opaque; its
    // top row carries alphas just below and just above one half.
    auto stamp = std::make_shared<PixelTexture>(2, 2);
    stamp->SetPixel(0, 0, {255, 0, 0, 255});
    stamp->SetPixel(1, 0, {0, 0, 255, 255});
    stamp->SetPixel(0, 1, {0, 255, 0, 127});
    stamp->SetPixel(1, 1, {0, 255, 0, 128});
    TargetImage->StampTexture = stamp;
    StartImage(5, 5);
    TargetImage->ApplyStampAt(0, 0, 1.6f);

    const ColorRGBA red = Rgba32{255, 0, 0, 255}.ToColor();
    const ColorRGBA blue = Rgba32{0, 0, 255, 255}.ToColor();
    const ColorRGBA green = Rgba32{0, 255, 0, 128}.ToColor();
    // 130 columns instead of 160: the split falls at column 65, not 80, and
    // the last column (t = 1) stays on the edge texel.
    EXPECT_EQ(TargetImage->GetMaskPixel(64, 0), red);
    EXPECT_EQ(TargetImage->GetMaskPixel(65, 0), blue);
    EXPECT_EQ(TargetImage->GetMaskPixel(129, 0), blue);
    EXPECT_EQ(TargetImage->GetMaskPixel(130, 0), TargetImageManager::Transparent);
    // Rows 65 and up sample the top row: alpha 127 is not copied, 128 is,
    // with its colour and alpha.
    EXPECT_EQ(TargetImage->GetMaskPixel(10, 100), TargetImageManager::Transparent);
    EXPECT_EQ(TargetImage->GetMaskPixel(100, 100), green);
    EXPECT_EQ(TargetImage->GetMaskPixel(100, 129), green);

    // A later stamp overwrites only where its texels are opaque.
    TargetImage->StampTexture = SolidStamp(4, {9, 9, 9, 0});
    TargetImage->ApplyStampAt(0, 0, 1.6f);
    EXPECT_EQ(TargetImage->GetMaskPixel(64, 0), red);
}

TEST_F(TargetImageManagerTest, StampsGrowingOverEachOtherLeaveWhatTheDefinitionDoes) {
    // Stamps are written a span at a time and skip what they wrote in earlier
    // frames; the mask must still be exactly the texel-by-texel result.
    struct Case {
        const char* Name;
        bool TwoColours;
        PixelTexture::WrapMode Wrap;
    };
    const Case cases[] = {
        {"one colour", false, PixelTexture::WrapMode::Clamp},
        {"two colours", true, PixelTexture::WrapMode::Clamp},
        {"wrapping edge", false, PixelTexture::WrapMode::Repeat},
    };
    struct Step {
        Vec2Int Block;
        float Scale;
    };
    std::vector<Step> steps;
    for (float scale = 0.05f; scale <= 1.6f; scale += 0.13f) {
        steps.push_back({{1, 1}, scale}); // a ring's stamp growing
    }
    steps.push_back({{2, 1}, 1.6f}); // its neighbour, over it
    for (float scale = 0.2f; scale <= 6.4f; scale += 0.55f) {
        steps.push_back({{2, 1}, scale}); // the reveal from the centre block
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TargetImage->StampTexture = SplatStamp(37, c.TwoColours, c.Wrap);
        StartImage(4, 3);
        std::vector<uint8_t> expected(TargetImage->PixelData.size(), 0);
        for (const Step& step : steps) {
            TargetImage->ApplyStampAt(step.Block.x, step.Block.y, step.Scale);
            ReferenceStamp(expected, 400, 300, *TargetImage->StampTexture, step.Block.x,
                           step.Block.y, step.Scale);
            ASSERT_TRUE(
                std::equal(expected.begin(), expected.end(), TargetImage->PixelData.begin()))
                << "after a stamp of " << step.Scale << " at block " << step.Block.x << ", "
                << step.Block.y;
        }
        // A stamp of another colour over what is known writes over it.
        TargetImage->StampTexture = SolidStamp(4, {9, 9, 9, 255});
        TargetImage->ApplyStampAt(2, 1, 0.5f);
        EXPECT_EQ(TargetImage->GetMaskPixel(250, 150), (Rgba32{9, 9, 9, 255}.ToColor()));
    }
}

TEST_F(TargetImageManagerTest, AStampWaitsItsDelayThenGrowsForHalfASecond) {
    StartImage(5, 5);
    Driver.RunFrames(1);
    const uint64_t revision = TargetImage->Masktexture->GetRevision();
    Driver.RunFrames(5);
    // Nothing to stamp: no upload.
    EXPECT_EQ(TargetImage->Masktexture->GetRevision(), revision);

    const double start = TestScene.GetClock().GetTime();
    TargetImage->StampColorAt(2, 2, 0.2f);
    RunUntil(start + 0.195);
    EXPECT_EQ(Written(), Box{});
    // Waiting frames still upload, with no rows.
    EXPECT_GT(TargetImage->Masktexture->GetRevision(), revision);
    EXPECT_TRUE(TargetImage->Masktexture->GetUploadedRows().IsEmpty());

    // 0.25 s into its growth (to the frame): r = 160 * 0.25 = 40 around (250, 250).
    RunUntil(start + 0.2 + 0.2501);
    const auto r = static_cast<int32_t>(160.0 * (TestScene.GetClock().GetTime() - start - 0.2));
    EXPECT_NEAR(r, 40, 2);
    EXPECT_EQ(Written(), (Box{250 - r, 249 + r, 250 - r, 249 + r}));
    // The upload carried the changed rows.
    EXPECT_EQ(TargetImage->Masktexture->GetUploadedRows(),
              (PixelTexture::RowSpan{250 - r, 250 + r}));

    RunUntil(start + 0.2 + 0.5 + 0.02);
    EXPECT_TRUE(TargetImage->StampEntries.empty());
    // Its last frame within the half second: just under 1.6 cells across.
    const Box last = Written();
    EXPECT_GE(last.X1 - last.X0 + 1, 150);
    EXPECT_LE(last.X1 - last.X0 + 1, 160);
}

TEST_F(TargetImageManagerTest, TheRevealGrowsForASecondThenDropsTheMaskAndAnimates) {
    struct Case {
        const char* Name;
        const char* Animation;
        bool Animates;
    };
    const Case cases[] = {{"with an animation", "bounce", true},
                          {"without an animation", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Levels->CurAnimCtrl = {c.Animation};
        StartImage(4, 3);
        ASSERT_TRUE(static_cast<bool>(Mask->Image));
        const size_t fired = Animator->GetFiredTriggers().size();
        TargetImage->MarkAllRingsStamped();
        const double start = TestScene.GetClock().GetTime();
        RunUntil(start + 0.5);
        // Grows from the centre block (2, 1).
        const Box half = Written();
        EXPECT_LT(half.X0, 250);
        EXPECT_GT(half.X1, 250);
        EXPECT_TRUE(static_cast<bool>(Mask->Image));
        EXPECT_FALSE(Animator->IsEnabled());

        RunUntil(start + 0.995);
        EXPECT_TRUE(TargetImage->PerformFinalStamp);
        // At full size the whole stamp image is stretched over the whole mask.
        EXPECT_EQ(Written(), (Box{0, 399, 0, 299}));
        RunUntil(start + 1.02);
        EXPECT_FALSE(TargetImage->PerformFinalStamp);
        EXPECT_FALSE(static_cast<bool>(Mask->Image));
        EXPECT_EQ(Animator->IsEnabled(), c.Animates);
        ASSERT_EQ(Animator->GetFiredTriggers().size(), fired + (c.Animates ? 1u : 0u));
        if (c.Animates) {
            EXPECT_EQ(Animator->GetFiredTriggers().back(), "animate");
        }
        EXPECT_EQ(Animator->Controller.Name, c.Animation);
    }
}

} // namespace
} // namespace tintrove::destinationstest
