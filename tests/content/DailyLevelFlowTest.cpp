// The menu's Daily button plays the UTC day's level under its date's id: the
// level the generator makes for that day, won and kept by date.
#include "core/GameData.h"
#include "core/LevelsManager.h"
#include "daily/DailyLevel.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/GameState.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UIElements.h"
#include "progress/LevelStatsManager.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <string>

namespace tintrove {
namespace {

// Plays one daily level from the menu button to its stored win, on a calendar set to a fixed day.
// The level on the board is compared with one generated separately for the same date, so the
// generator has to give equal results for equal dates. The solver's answer is then swiped in move
// by move, and the stored record is read back under the day's id.
TEST(DailyLevelFlowTest, TheDailyButtonPlaysTodaysLevelAndKeepsItsWinByDate) {
    MemorySettingsStore store;
    store.SetInt("pp_levels_cleared", 4);
    store.SetInt("pp_nux_finished", 1);
    const GameData data = LoadGameData(std::string(TINTROVE_SOURCE_DIR) + "/data");
    HeadlessGame game(store, data, 60, 1);
    Scene& scene = game.GetScene();
    // Set before the button is tapped, so the game and the expected values below work from the
    // same date.
    scene.GetCalendar().SetToday(CalendarDay{2027, 1, 3});
    game.GetDriver().RunFrames(1);

    ASSERT_TRUE(game.Tap("MainCanvas/MainMenu/Daily"));
    ASSERT_TRUE(game.RunUntil([&] { return game.GetState() == GameState::InGame; }));
    const LevelsManager& levels = *game.GetRefs().Hub->LevelsMgr;
    const LevelId today = *LevelId::Daily(2027, 1, 3);
    EXPECT_EQ(levels.GetCurLevelId(), today);
    const std::optional<DailyLevel> daily = MakeDailyLevel({2027, 1, 3});
    ASSERT_TRUE(daily);
    ASSERT_NE(levels.GetLevelMetadata(), nullptr);
    EXPECT_EQ(*levels.GetLevelMetadata(), daily->Level);
    EXPECT_EQ(scene.Find("MainCanvas/InGameHUD/LevelText")->GetComponent<TextLabel>()->Text,
              "Daily");

    std::string error;
    const std::optional<SolverLevel> model = SolverLevel::FromMetadata(daily->Level, error);
    ASSERT_TRUE(model) << error;
    const SolveResult win = SolveLevel(*model);
    ASSERT_EQ(win.Verdict, SolveVerdict::Solvable);
    game.CloseRulesPopup();
    for (const ModelMove& move : win.Solution) {
        game.SwipeMove(move);
        // Each solver move is meant for the board the previous one leaves, so the next swipe waits
        // until the board has settled.
        ASSERT_TRUE(game.RunUntilSettled());
    }
    ASSERT_TRUE(game.RunUntilLevelEndStored());
    const LevelStatsRecord record = game.GetRefs().Stats->GetLevelStats(today);
    EXPECT_EQ(record.Wins, 1);
    // Holds only if the solution just played is as short as the move count the level itself
    // carries.
    EXPECT_EQ(record.Best, daily->Level.BestMovesCount);
    EXPECT_EQ(scene.GetLog().ErrorCount(), 0u);
}

} // namespace
} // namespace tintrove
