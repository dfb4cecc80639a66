// The whole game scene, headless: it builds from the shipped data, starts at
// the main menu, and "Goto InGame" puts the first level on the board.
#include "content/GameScene.h"

#include "board/RingsGridCellManager.h"
#include "board/RingsGridManager.h"
#include "content/GameData.h"
#include "core/Constants.h"
#include "destinations/AllDestinationsManager.h"
#include "flow/GameStateManager.h"
#include "flow/RefGOManager.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

TEST(GameSceneTest, TheShippedGameStartsItsFirstLevel) {
    const GameData data = LoadGameData(std::string(TINTROVE_SOURCE_DIR) + "/data");
    ASSERT_TRUE(data.Errors.empty()) << data.Errors.front();
    MemorySettingsStore store;
    Scene scene(store);
    scene.GetRandom().Seed(1);
    const GameSceneRefs refs = BuildGameScene(scene, data, SoundBank::Synthesise());
    HeadlessDriver driver(scene);
    driver.RunFrames(2);
    RefGOManager* hub = refs.Hub.Get();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->GameStateMgr->GetGameState(), GameState::MainMenu);
    EXPECT_EQ(store.GetInt("pp_launch_count"), 1);

    scene.GetUIFlowGraph().GoTo(std::string(Constants::MsgGotoInGame));
    driver.RunFrames(30);
    EXPECT_EQ(hub->GameStateMgr->GetGameState(), GameState::InGame);
    RingsGridManager& board = *hub->RingsGridMgr;
    ASSERT_TRUE(board.HasBoard());
    EXPECT_EQ(board.GridXSize, 2);
    EXPECT_EQ(board.GridYSize, 1);
    EXPECT_EQ(board.GetGridCell(0, 0)->GetRingCount(), 1);
    EXPECT_EQ(hub->AllDestinationsMgr->Destinations.size(), 1u);
    EXPECT_EQ(scene.GetLog().ErrorCount(), 0u);
}

} // namespace
} // namespace tintrove
