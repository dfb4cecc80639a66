// Sequences a player once played that left the board wrong, replayed through
// the pointer on copies of the levels as they were shipped then: two quick
// undos after a mix froze the board for ever, and a reset after a merge and a
// returned ring ended on another board than the start; on a shipped level, a
// swipe, two undo taps and a swipe in consecutive frames left a cell waiting
// for merged rings for ever.
#include "../support/ShippedLevels.h"
#include "PlayDriver.h"

#include <gtest/gtest.h>

namespace tintrove::play {
namespace {

// Red and green on the left column, red and green on the right; red and green
// make yellow, and four yellows fill the one destination.
constexpr const char* MixLevel = "2 2 4278190335 16711935 4278190335 16711935 4294902015 "
                                 "4294902015 4294902015 4294902015 3 1 4278190335 16711935 "
                                 "4294902015";

// Green, green, red over red and two blocked cells; the same rule and destination.
constexpr const char* ReturnLevel = "3 2 16711935 16711935 4278190335 0 4278190335 0 4294902015 "
                                    "4294902015 4294902015 0 4294902015 0 4 1 4278190335 "
                                    "16711935 4294902015";

constexpr Vec2 Up{0.0f, 1.0f};
constexpr Vec2 Right{1.0f, 0.0f};
constexpr Vec2 Left{-1.0f, 0.0f};

TEST(UndoRegressionTest, TwoQuickUndosAfterAMixLeaveTheStartAndABoardThatStillPlays) {
    for (const int afterMix : {0, 100, 150, 200, 300}) {
        for (const int gap : {17, 60, 150}) {
            const std::string what = "undos " + std::to_string(afterMix) + " ms after the mix, " +
                                     std::to_string(gap) + " ms apart";
            PlayDriver player("MixLevel.txt", MixLevel, 1);
            player.GetGame().StartLevel();
            player.CloseRulesPopup();
            ASSERT_TRUE(player.RunUntilRest(5.0)) << what;
            const std::string start = player.Describe();

            player.GetGame().Swipe(0, 1, Up);
            ASSERT_TRUE(player.RunUntilRest(5.0)) << what;
            player.GetGame().Swipe(0, 0, Right); // red onto green: a mix
            player.SetDelta(1.0f / 240.0f);
            player.Wait(static_cast<float>(afterMix) / 1000.0f);
            const double first = player.Now();
            ASSERT_TRUE(player.Tap(UndoButton)) << what;
            player.Wait(static_cast<float>(gap) / 1000.0f -
                        static_cast<float>(player.Now() - first) - player.GetDelta());
            ASSERT_TRUE(player.Tap(UndoButton)) << what;
            player.SetDelta(1.0f / 60.0f);

            ASSERT_TRUE(player.RunUntilRest(5.0)) << what;
            EXPECT_EQ(player.Board().GetCurStepCount(), 0) << what;
            EXPECT_EQ(player.Describe(), start) << what;
            // Not frozen: a swipe counts and moves, and reset takes it back.
            player.GetGame().Swipe(1, 1, Left);
            ASSERT_TRUE(player.RunUntilRest(5.0)) << what;
            EXPECT_EQ(player.Board().GetCurStepCount(), 1) << what;
            EXPECT_NE(player.Describe(), start) << what;
            ASSERT_TRUE(player.Tap(ResetButton)) << what;
            ASSERT_TRUE(player.RunUntilRest(5.0)) << what;
            EXPECT_EQ(player.Describe(), start) << what;
        }
    }
}

TEST(UndoRegressionTest, AResetAfterAMergeAndAReturnedRingEndsOnTheStart) {
    PlayDriver player("ReturnLevel.txt", ReturnLevel, 1);
    player.GetGame().StartLevel();
    player.CloseRulesPopup();
    ASSERT_TRUE(player.RunUntilRest(5.0));
    const std::string start = player.Describe();

    player.GetGame().Swipe(0, 0, Right);
    ASSERT_TRUE(player.RunUntilRest(5.0));
    player.GetGame().Swipe(2, 0, Left);
    ASSERT_TRUE(player.RunUntilRest(5.0));
    ASSERT_EQ(player.Board().GetCurStepCount(), 2);
    ASSERT_TRUE(player.Tap(ResetButton));
    ASSERT_TRUE(player.RunUntilRest(5.0));
    EXPECT_EQ(player.Board().GetCurStepCount(), 0);
    EXPECT_EQ(player.Describe(), start);
    EXPECT_EQ(player.CheckEveryRingInOnePlace(), "");
}

// The taps land while the rules popup's close still covers the buttons, so
// the second swipe comes six frames after the first: in the frame in which
// its stack has landed and is still to be scanned.
TEST(UndoRegressionTest, ASwipeTwoUndoTapsAndASwipeInConsecutiveFramesLeaveABoardThatRests) {
    const ShippedLevelSet shipped = LoadShippedLevels();
    const auto level =
        std::find_if(shipped.Levels.begin(), shipped.Levels.end(),
                     [](const ShippedLevel& l) { return l.Name == "Level_0045.txt"; });
    ASSERT_NE(level, shipped.Levels.end());
    PlayDriver player(level->Name, level->Text, 275);
    HeadlessGame& game = player.GetGame();
    game.StartLevel();
    game.CloseRulesPopup();
    ASSERT_TRUE(game.RunUntilSettled());
    game.Swipe(2, 2, Left);
    game.Undo();
    game.Undo();
    game.Swipe(1, 2, Vec2{0.0f, -1.0f});
    ASSERT_TRUE(game.RunUntilSettled());
    EXPECT_TRUE(game.IsBoardAtRest());
    EXPECT_EQ(player.CheckEveryRingInOnePlace(), "");
}

} // namespace
} // namespace tintrove::play
