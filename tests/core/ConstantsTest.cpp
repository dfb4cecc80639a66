// Spot checks of the tuning table: the texts the UI flow and the settings
// store match on, the ranges, and the build switches following the build.
#include "core/Constants.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

TEST(ConstantsTest, TextsMatchTheFlowGraphAndSettingsKeys) {
    EXPECT_EQ(Constants::MsgGotoInGame, "Goto InGame");
    EXPECT_EQ(Constants::MsgGotoLevelComplete, "Goto LevelComplete");
    EXPECT_EQ(Constants::MsgPrepareForNext, "Prepare for Next");
    EXPECT_EQ(Constants::MsgGotoLevelFailed, "Goto LevelFailed");
    EXPECT_EQ(Constants::PPLevelClearedKey, "pp_levels_cleared");
    EXPECT_EQ(Constants::PPLvlStarsKeyFormat, "pp_level_{0}_stars");
    EXPECT_EQ(Constants::ColorsDBPath, "Assets/Tintrove/Levels/ColorsDB.txt");
}

TEST(ConstantsTest, RangesAndCounts) {
    EXPECT_EQ(Constants::SmashInitialDelay, (Vec2{0.3f, 1.0f}));
    EXPECT_EQ(Constants::LCCoinExpandDistanceRange, (Vec2{100.0f, 200.0f}));
    EXPECT_EQ(Constants::StepRestrictionExtraSteps, 10);
    EXPECT_EQ(Constants::NumberOfRingsWithCollision, 2);
    EXPECT_FLOAT_EQ(Constants::RingHeight, 0.22f);
}

TEST(ConstantsTest, BuildSwitchesFollowTheBuild) {
    EXPECT_EQ(Constants::EnableStarsSystem, TINTROVE_ENABLE_STARS_SYSTEM != 0);
    EXPECT_EQ(Constants::EnableStepsRestriction, TINTROVE_ENABLE_STEPS_RESTRICTION != 0);
}

} // namespace
} // namespace tintrove
