// The spots the page's tests touch are where the game takes a touch for the
// thing: a tap on the Play spot starts the level, a drag from a cell's spot
// moves that cell's stack, and what is not shown has no spot.
#include "frontends/web/ScreenSpots.h"

#include "board/RingsGridCellManager.h"
#include "board/RingsGridManager.h"
#include "core/GameData.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/GameState.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <string>

namespace tintrove {
namespace {

void TouchFrame(HeadlessGame& game, PointerPhase phase, Vec2 at) {
    PointerInput input;
    input.IsDevelopmentHost = false;
    input.Touches.push_back({0, phase, at});
    game.GetDriver().RunFrame(input);
}

TEST(ScreenSpotsTest, TouchesAtTheSpotsReachTheButtonAndTheCell) {
    const GameData data = LoadGameData(std::string(TINTROVE_SOURCE_DIR) + "/data");
    ASSERT_TRUE(data.Errors.empty()) << data.Errors.front();
    MemorySettingsStore store;
    HeadlessGame game(store, data, 60, 3);
    game.GetDriver().RunFrames(1);
    Scene& scene = game.GetScene();
    EXPECT_FALSE(FindUiSpot(scene, "MainCanvas/InGameHUD/ResetPanel/Undo")); // not shown yet
    EXPECT_FALSE(FindUiSpot(scene, "MainCanvas/MainMenu/NoSuchButton"));
    EXPECT_FALSE(FindCellSpot(game.GetRefs(), 0, 0)); // no board yet

    const std::optional<ScreenSpot> play = FindUiSpot(scene, "MainCanvas/MainMenu/Play");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->Text, "Play");
    TouchFrame(game, PointerPhase::Began, play->Point);
    TouchFrame(game, PointerPhase::Ended, play->Point);
    ASSERT_TRUE(game.RunUntil([&] { return game.GetState() == GameState::InGame; }));
    game.RunSeconds(3.0f);                            // the camera eases into its framing
    EXPECT_FALSE(FindCellSpot(game.GetRefs(), 2, 0)); // the first level has two columns

    const std::optional<Vec2> cell = FindCellSpot(game.GetRefs(), 0, 0);
    ASSERT_TRUE(cell);
    TouchFrame(game, PointerPhase::Began, *cell);
    for (int step = 1; step <= 4; ++step) {
        TouchFrame(game, PointerPhase::Moved, *cell + Vec2{20.0f * step, 0.0f});
    }
    TouchFrame(game, PointerPhase::Ended, *cell + Vec2{80.0f, 0.0f});
    EXPECT_EQ(game.GetBoard()->GetCurStepCount(), 1);
}

} // namespace
} // namespace tintrove
