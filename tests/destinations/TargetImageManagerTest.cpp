// The picture's mask at level start: 100 x 100 transparent pixels per cell, no
// stamp left over from the previous level, and no mask for an absurd board.
#include "destinations/TargetImageManager.h"

#include "DestinationsTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tintrove::destinationstest {
namespace {

class TargetImageManagerTest : public DestinationsTestScene {
protected:
    TargetImageManager* TargetImage = nullptr;

    void SetUp() override {
        DestinationsTestScene::SetUp();
        TestScene.Build([&](Scene& s) {
            TargetImage = &s.CreateNode("Target").AddComponent<TargetImageManager>();
            TargetImage->RGOM = Hub;
            Hub->TargetImageMgr = TargetImage;
        });
    }

    void StartImage(int32_t gridXSize, int32_t gridYSize) {
        Levels->CurLevelMetadata = LevelWithEnd(gridXSize, gridYSize, {});
        TargetImage->StartNewGame();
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

    StartImage(5, 5);
    EXPECT_TRUE(TargetImage->StampEntries.empty());
    EXPECT_FALSE(TargetImage->PerformFinalStamp);
    EXPECT_EQ(TargetImage->PixelWidth, 500);
    EXPECT_EQ(TargetImage->PixelHeight, 500);
    ASSERT_EQ(TargetImage->PixelData.size(), 250000u * 4);
    EXPECT_TRUE(std::all_of(TargetImage->PixelData.begin(), TargetImage->PixelData.end(),
                            [](uint8_t byte) { return byte == 0; }));
    EXPECT_TRUE(TestScene.GetLog().Errors().empty());
}

TEST_F(TargetImageManagerTest, ABoardTooLargeForAMaskIsReported) {
    StartImage(33, 32);
    EXPECT_EQ(TargetImage->PixelWidth, 0);
    EXPECT_TRUE(TargetImage->PixelData.empty());
    EXPECT_EQ(TestScene.GetLog().Errors(),
              std::vector<std::string>{"Target picture mask too large for a board of 33 x 32"});
}

} // namespace
} // namespace tintrove::destinationstest
