// The whole game scene, headless: it builds from the shipped data, starts at
// the main menu, and "Goto InGame" puts the first level on the board; the HUD
// and the reward parts are wired and shown by the build switches.
#include "content/GameScene.h"

#include "board/RingsGridCellManager.h"
#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "destinations/AllDestinationsManager.h"
#include "flow/GameStateManager.h"
#include "flow/InGameHUDManager.h"
#include "hub/RefGOManager.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemorySettingsStore.h"
#include "progress/AllCoinsManager.h"
#include "progress/LCAllCoinsManager.h"
#include "progress/LCStarsManager.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

TEST(GameSceneTest, TheShippedGameStartsItsFirstLevel) {
    const GameData data = LoadGameData(std::string(TINTROVE_SOURCE_DIR) + "/data");
    ASSERT_TRUE(data.Errors.empty()) << data.Errors.front();
    MemorySettingsStore store;
    Scene scene(store);
    scene.GetRandom().Seed(1);
    const GameSceneRefs refs = BuildGameScene(scene, data, SoundBank::Create());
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
    EXPECT_EQ(board.GetGridXSize(), 2);
    EXPECT_EQ(board.GetGridYSize(), 1);
    EXPECT_EQ(board.GetGridCell(0, 0)->GetRingCount(), 1);
    EXPECT_EQ(hub->AllDestinationsMgr->Destinations.size(), 1u);
    EXPECT_EQ(scene.GetLog().ErrorCount(), 0u);
}

// The HUD and reward parts are wired into the scene and shown by the switches.
TEST(GameSceneTest, TheHudAndRewardPartsAreWiredAndShownByTheBuildSwitches) {
    const GameData data = LoadGameData(std::string(TINTROVE_SOURCE_DIR) + "/data");
    MemorySettingsStore store;
    Scene scene(store);
    scene.GetScreen().Resize(1080, 1920);
    const GameSceneRefs refs = BuildGameScene(scene, data, SoundBank::Create());
    HeadlessDriver driver(scene);
    driver.RunFrames(2);
    RefGOManager& hub = *refs.Hub.Get();
    InGameHUDManager& hud = *hub.InGameHUDMgr;
    ASSERT_TRUE(hud.StarProgressContainer && hud.MovesPanel && hud.ResetPanel &&
                hud.RulesBtnPanel && hud.TwoStarIndicator && hud.ThreeStarIndicator);
    EXPECT_TRUE(hud.MovesTextAnimator);
    EXPECT_EQ(hud.AllRulesUIMgr.Get(), hub.AllRulesUIMgr.Get());
    EXPECT_EQ(hud.StarProgressContainer->IsActiveSelf(), Constants::EnableStarsSystem);
    EXPECT_EQ(hud.MovesPanel->IsActiveSelf(),
              !Constants::EnableStarsSystem && Constants::EnableStepsRestriction);
    EXPECT_EQ(hub.CoinsViewGO->IsActiveSelf(), Constants::EnableStarsSystem);
    EXPECT_EQ(hub.AllCoinsMgr->CoinsText->Text, "0");
    ASSERT_TRUE(hub.LCStarsMgr && hub.LCAllCoinsMgr && hub.LCAllCoinsMgr->LCCoinRewardTemplate);
    EXPECT_EQ(hub.LCStarsMgr->StarsHighlight.size(), 3u);

    scene.GetUIFlowGraph().GoTo(std::string(Constants::MsgGotoInGame));
    driver.RunFrames(2);
    EXPECT_EQ(hub.LevelText->Text, "1");
    EXPECT_TRUE(hud.ResetPanel->IsActiveInHierarchy());

    // A win without a move: three stars, and with the star system 5 + 10 + 15
    // coins fly to the panel before the screen's buttons come back.
    hub.GameStateMgr->GotoLevelComplete();
    EXPECT_TRUE(hub.LCStarsMgr->GetNode().IsActiveInHierarchy() == Constants::EnableStarsSystem);
    EXPECT_EQ(hub.LCNextLevelBtn->IsEnabled(), !Constants::EnableStarsSystem);
    driver.RunSeconds(3.0f);
    EXPECT_TRUE(hub.LCNextLevelBtn->IsEnabled() && hub.LCRetryBtn->IsEnabled());
    const int32_t coins = Constants::EnableStarsSystem ? 30 : 0;
    EXPECT_EQ(hub.AllCoinsMgr->GetCoinsEarned(), coins);
    EXPECT_EQ(store.GetInt("pp_coins_earned", -1), coins);
    EXPECT_EQ(store.HasKey("pp_level_cat.Level_0001_stars"), Constants::EnableStarsSystem);
    EXPECT_EQ(hub.LCAllCoinsMgr->GetNode().GetChildCount(), 0u);
    EXPECT_EQ(scene.GetLog().ErrorCount(), 0u);
}

} // namespace
} // namespace tintrove
