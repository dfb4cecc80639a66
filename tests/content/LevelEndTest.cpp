// The end of a level in the real game scene, headless: after the last stack is
// collected the rings fly from their destination onto the picture on the
// frame clock's timeline, burst into paint and stamp the mask open, the
// picture is revealed and the flow reaches the level-complete screen; a bad
// end layout and a restart in the middle of it are handled.
#include "board/RingsGridManager.h"
#include "core/GameData.h"
#include "core/LevelsManager.h"
#include "destinations/AllDestinationsManager.h"
#include "destinations/DestinationManager.h"
#include "destinations/TargetImageManager.h"
#include "flow/GameStateManager.h"
#include "flow/InGameManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/RefGOManager.h"
#include "platform/parts/StateAnimator.h"
#include "platform/storage/MemorySettingsStore.h"
#include "rings/RingManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tintrove {
namespace {

constexpr uint32_t Red = 0xFF0000FFu;
constexpr float Frame = 1.0f / 60.0f;
constexpr int32_t BestMoves = 4;

std::string DataFolder() {
    return std::string(TINTROVE_SOURCE_DIR) + "/data";
}

// A level of reds: `start` and `end` as [x][y]. Its best count leaves room for
// every swipe of these tests when the move limit is built in.
GameData RedLevel(int32_t gridXSize, int32_t gridYSize, const LevelGrid& start,
                  const LevelGrid& end) {
    return SingleLevelGameData(DataFolder(), "Reds.txt",
                               LevelsManager::GetLevelDataString(gridXSize, gridYSize, start, end,
                                                                 BestMoves,
                                                                 std::vector<ColorMixingRule>{}));
}

// Three reds in a row, gathered by two swipes to the right.
GameData ThreeReds() {
    return RedLevel(3, 1, {{Red}, {Red}, {Red}}, {{Red}, {Red}, {Red}});
}

class LevelEndTest : public ::testing::Test {
protected:
    MemorySettingsStore Store;
    std::unique_ptr<HeadlessGame> Game;
    RefGOManager* Hub = nullptr;
    double WonAt = 0.0;

    void Play(const GameData& data, const std::vector<Vec2Int>& swipesRight) {
        Game = std::make_unique<HeadlessGame>(Store, data, 60, 11);
        Hub = Game->GetRefs().Hub.Get();
        Game->StartLevel();
        for (size_t i = 0; i < swipesRight.size(); ++i) {
            Game->Swipe(swipesRight[i].x, swipesRight[i].y, {1.0f, 0.0f});
            if (i + 1 < swipesRight.size()) {
                ASSERT_TRUE(Game->RunUntilRest());
            }
        }
        ASSERT_TRUE(Game->RunUntil([&] { return Game->GetBoard()->GetIsLevelCompleted(); }));
        WonAt = Now();
    }

    double Now() const { return Game->GetScene().GetClock().GetTime(); }
    double SinceWin() const { return Now() - WonAt; }
    TargetImageManager& Picture() const { return *Hub->TargetImageMgr; }
    DestinationManager& Destination() const {
        return *Hub->AllDestinationsMgr->Destinations.front().second;
    }
    void RunUntilSinceWin(double seconds) {
        Game->RunUntil([&] { return SinceWin() >= seconds; });
    }
};

TEST_F(LevelEndTest, RingsLeaveLandAndRevealOnTheTimelineThenTheLevelCompletes) {
    Play(ThreeReds(), {{0, 0}, {1, 0}});
    ASSERT_TRUE(Game->RunUntil([&] { return Destination().IsCollectedRings(); }));
    // Index 0 is the top of the destination's stack and leaves first.
    const std::vector<Ref<RingManager>> rings = *Destination().GetCollectedRings();
    ASSERT_EQ(rings.size(), 3u);
    RunUntilSinceWin(0.95);
    std::vector<Vec3> last;
    for (const Ref<RingManager>& ring : rings) {
        last.push_back(ring->GetNode().GetPosition());
    }
    // The full stand shows its check, with no arrow over the stack.
    EXPECT_FALSE(Destination().TargetIndicatorGO->IsActiveSelf());
    EXPECT_TRUE(Destination().FullMarkGO->IsActiveSelf());

    std::vector<double> left(3, -1.0);
    std::vector<double> landed(3, -1.0);
    double revealAt = -1.0;
    double deactivatedAt = -1.0;
    double completeAt = -1.0;
    while (completeAt < 0.0 && SinceWin() < 6.0) {
        Game->GetDriver().RunFrames(1);
        for (size_t k = 0; k < rings.size(); ++k) {
            if (!rings[k]) {
                if (landed[k] < 0.0) {
                    landed[k] = SinceWin();
                }
            } else if (left[k] < 0.0 && rings[k]->GetNode().GetPosition() != last[k]) {
                left[k] = SinceWin();
            }
        }
        if (revealAt < 0.0 && Picture().PerformFinalStamp) {
            revealAt = SinceWin();
        }
        if (deactivatedAt < 0.0 && !Destination().GetNode().IsActiveSelf()) {
            deactivatedAt = SinceWin();
        }
        if (Game->GetState() == GameState::LevelComplete) {
            completeAt = SinceWin();
        }
    }

    // One delay d for the destination; ring k leaves at 1 + d + 0.1 k and
    // lands 0.3 s later, all to the frame.
    EXPECT_FALSE(Destination().TargetIndicatorGO->IsActiveSelf());
    const double d = left[0] - 1.0;
    EXPECT_GE(d, 0.3 - Frame);
    EXPECT_LE(d, 1.0 + 2 * Frame);
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(left[k], left[0] + 0.1 * static_cast<double>(k), 1.5 * Frame);
        EXPECT_NEAR(landed[k] - left[k], 0.3, 1.5 * Frame);
    }
    // The last landing starts the reveal and sends the destinations off.
    EXPECT_DOUBLE_EQ(revealAt, landed[2]);
    EXPECT_DOUBLE_EQ(deactivatedAt, landed[2]);
    // 1 + (0.16 + 0.05 * 3) + 3.
    EXPECT_NEAR(completeAt, 4.31, 1.5 * Frame);
    EXPECT_TRUE(Destination().GetCollectedRings()->empty());
    EXPECT_TRUE(Game->GetScene().GetLog().Errors().empty());
}

TEST_F(LevelEndTest, EachRingStampsThePictureCellOfItsEndCellCountedFromTheTop) {
    // End cells (0, 0) and (2, 1) on a board of two rows.
    Play(RedLevel(3, 2, {{Red, 0}, {Red, 0}, {0, 0}}, {{Red, 0}, {0, 0}, {0, Red}}), {{0, 0}});
    std::vector<Vec2Int> stamped;
    while (Game->GetState() != GameState::LevelComplete && SinceWin() < 6.0) {
        Game->GetDriver().RunFrames(1);
        for (const TargetImageManager::StampEntry& entry : Picture().StampEntries) {
            if (std::find(stamped.begin(), stamped.end(), entry.Position) == stamped.end()) {
                stamped.push_back(entry.Position);
            }
        }
    }
    std::sort(stamped.begin(), stamped.end(),
              [](Vec2Int a, Vec2Int b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    EXPECT_EQ(stamped, (std::vector<Vec2Int>{{0, 1}, {2, 0}}));
    // Each stamp opened the middle of its own block.
    EXPECT_EQ(Picture().GetMaskPixel(50, 150).a, 1.0f);
    EXPECT_EQ(Picture().GetMaskPixel(250, 50).a, 1.0f);
}

TEST_F(LevelEndTest, TheShippedFirstLevelEndsRevealedAndAnimatingOnTheCompleteScreen) {
    const GameData data = LoadGameData(DataFolder());
    ASSERT_TRUE(data.Errors.empty()) << data.Errors.front();
    Play(data, {{0, 0}});
    EXPECT_EQ(Picture().TargetImage->Image.Path, DataFolder() + "/Levels/Images/Level_0001.png");
    EXPECT_TRUE(static_cast<bool>(Picture().TargetMask->Image));
    EXPECT_EQ(Picture().CountOpaqueMaskPixels(), 0);

    ASSERT_TRUE(Game->RunUntil([&] { return Game->GetState() == GameState::LevelComplete; }));
    // The splat stamps opened the mask; the mask is then dropped, so the whole
    // picture shows, and the picture plays its animation.
    EXPECT_GT(Picture().CountOpaqueMaskPixels(), 200 * 100 / 2);
    EXPECT_EQ(Picture().GetMaskPixel(100, 50).a, 1.0f);
    EXPECT_FALSE(Picture().PerformFinalStamp);
    EXPECT_FALSE(static_cast<bool>(Picture().TargetMask->Image));
    StateAnimator& animator = *Picture().CurAnimator;
    EXPECT_TRUE(animator.IsEnabled());
    EXPECT_EQ(animator.Controller.Name, "bounce");
    EXPECT_EQ(animator.GetFiredTriggers(), std::vector<std::string>{"animate"});
    EXPECT_EQ(Store.GetInt("pp_levels_cleared"), 1);
    EXPECT_TRUE(Game->GetScene().GetLog().Errors().empty());
}

TEST_F(LevelEndTest, AnEndLayoutThatDoesNotMatchItsRingsIsReportedAndStillCompletesOnTime) {
    Play(ThreeReds(), {{0, 0}, {1, 0}});
    // The layout loses a red cell before the rings are given their cells.
    RunUntilSinceWin(0.5);
    Hub->LevelsMgr->CurLevelMetadata->EndGridData[2][0] = 0;
    ASSERT_TRUE(Game->RunUntil([&] { return Game->GetState() == GameState::LevelComplete; }));
    EXPECT_NEAR(SinceWin(), 4.31, 1.5 * Frame);

    const std::vector<std::string> errors = Game->GetScene().GetLog().Errors();
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "Wrong grid end positions for " + std::to_string(Red));
    for (size_t i = 1; i < errors.size(); ++i) {
        EXPECT_EQ(errors[i].rfind("No destination avalable for ", 0), 0u) << errors[i];
    }
    // The rings never land: no reveal, and the destination stays.
    EXPECT_EQ(Hub->AllDestinationsMgr->TotalRingCount, 3);
    EXPECT_FALSE(Picture().PerformFinalStamp);
    EXPECT_TRUE(static_cast<bool>(Picture().TargetMask->Image));
    EXPECT_TRUE(Destination().GetNode().IsActiveSelf());
}

TEST_F(LevelEndTest, ARestartDuringTheSmashCancelsTheOldLevelsEnd) {
    Play(ThreeReds(), {{0, 0}, {1, 0}});
    // Some rings are in the air or landed.
    RunUntilSinceWin(2.2);
    ASSERT_GT(Hub->AllDestinationsMgr->TotalRingCount, 0);
    Hub->GameStateMgr->OnRetryButtonPressed();
    Game->RunSeconds(6.0);

    EXPECT_EQ(Game->GetState(), GameState::InGame);
    EXPECT_FALSE(Game->GetBoard()->GetIsLevelCompleted());
    // The win was stored when the board emptied, and a restart keeps it.
    EXPECT_EQ(Store.GetInt("pp_levels_cleared"), 1);
    EXPECT_EQ(Picture().CountOpaqueMaskPixels(), 0);
    EXPECT_FALSE(Picture().PerformFinalStamp);
    EXPECT_EQ(Hub->AllDestinationsMgr->TotalRingCount, 0);
    // Only the new board's three rings are left in the scene.
    size_t rings = 0;
    for (size_t i = 0; i < Game->GetScene().GetRootCount(); ++i) {
        rings += Game->GetScene().GetRoot(i).GetComponentsInChildren<RingManager>(true).size();
    }
    EXPECT_EQ(rings, 3u);
    EXPECT_TRUE(Game->GetScene().GetLog().Errors().empty());

    // And the restarted level can be won and ended as usual.
    Game->Swipe(0, 0, {1.0f, 0.0f});
    ASSERT_TRUE(Game->RunUntilRest());
    Game->Swipe(1, 0, {1.0f, 0.0f});
    ASSERT_TRUE(Game->RunUntil([&] { return Game->GetState() == GameState::LevelComplete; }));
    EXPECT_FALSE(static_cast<bool>(Picture().TargetMask->Image));
}

} // namespace
} // namespace tintrove
