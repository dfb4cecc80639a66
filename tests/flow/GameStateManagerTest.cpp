// The flow state machine: launch counting, start-up, the messages of the flow
// graph, the level-complete and level-failed sequences, retries and the moves
// around advertisements.
#include "flow/GameStateManager.h"

#include "FlowTestScene.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tintrove {
namespace {

// Plays the flow by moving the graph, calling the state manager's methods or handing it messages,
// then compares state, level index, label, events and store with what is expected. The store
// belongs to the fixture, so it outlives the scenes a test builds and carries progress and
// launches from one to the next; googletest makes a new fixture for each test, so nothing passes
// between tests. Stored values that a launch reads have to be set before the scene is built.
class GameStateManagerTest : public ::testing::Test {
protected:
    MemorySettingsStore Store;
};

// Building a scene runs its first frame, which adds one to the stored count and writes it back.
// The loop's scene is gone before the next is built, so just the store carries the number over.
TEST_F(GameStateManagerTest, LaunchesAreCountedAcrossScenesSharingOneStore) {
    for (int32_t launch = 1; launch <= 2; ++launch) {
        FlowTestScene game(Store);
        EXPECT_EQ(game.GameStateMgr->LaunchCount, launch);
        EXPECT_EQ(Store.GetInt("pp_launch_count"), launch);
    }

    struct Case {
        int32_t Stored;
        int32_t Expected;
    };
    const int32_t top = std::numeric_limits<int32_t>::max();
    // A normal count goes from 41 to 42. A negative one restarts at 1 instead of giving -4, and
    // the largest int32_t stays as it is, since adding one would overflow.
    for (const Case& c : std::vector<Case>{{41, 42}, {0, 1}, {-5, 1}, {top, top}}) {
        Store.SetInt("pp_launch_count", c.Stored);
        FlowTestScene game(Store);
        EXPECT_EQ(game.GameStateMgr->LaunchCount, c.Expected) << c.Stored;
        EXPECT_EQ(Store.GetInt("pp_launch_count"), c.Expected) << c.Stored;
    }
}

TEST_F(GameStateManagerTest, StartUpPreparesTheDeviceAndServicesAndWaitsInTheMenu) {
    FlowTestScene game(Store);
    EXPECT_EQ(game.World.GetScreen().TargetFrameRate, 300);
    EXPECT_TRUE(game.World.GetScreen().NeverSleep);
    EXPECT_TRUE(game.World.GetAnalytics().IsInitialized());
    EXPECT_TRUE(game.World.GetSocialSdk().IsInitialized());
    EXPECT_EQ(game.CoinsView->IsActiveSelf(), Constants::EnableStarsSystem);
    EXPECT_EQ(game.GameStateMgr->GetGameState(), GameState::MainMenu);
    EXPECT_EQ(game.LevelText->Text, ""); // no level started before the graph asks
    EXPECT_EQ(GameStateManager::IsStepsRenstrictionEnabled(),
              !Constants::EnableStarsSystem && Constants::EnableStepsRestriction);
    EXPECT_TRUE(game.World.GetLog().Errors().empty());
}

TEST_F(GameStateManagerTest, MessagesChangeTheStateAsTheTransitionTableSays) {
    struct Case {
        GameState From;
        std::string Message;
        GameState To;
        bool LevelStarts;
        bool StartEvent;
        int32_t LevelIdxAfter;
        bool ProgressStored;
    };
    // Entering play from the other three states starts the level; a repeat while in play just
    // reports another start. The last three rows must do nothing, as a message has to match
    // exactly: wrong case, a trailing space or an empty text makes it unknown.
    const std::vector<Case> cases = {
        {GameState::MainMenu, "Goto InGame", GameState::InGame, true, true, 0, false},
        {GameState::LevelComplete, "Goto InGame", GameState::InGame, true, true, 0, false},
        {GameState::LevelFailed, "Goto InGame", GameState::InGame, true, true, 0, false},
        {GameState::InGame, "Goto InGame", GameState::InGame, false, true, 0, false},
        {GameState::InGame, "Goto LevelComplete", GameState::LevelComplete, false, false, 0, true},
        {GameState::MainMenu, "Goto LevelComplete", GameState::LevelComplete, false, false, 0,
         true},
        {GameState::InGame, "Goto LevelFailed", GameState::LevelFailed, false, false, 0, false},
        {GameState::LevelFailed, "Goto LevelFailed", GameState::LevelFailed, false, false, 0,
         false},
        {GameState::InGame, "Prepare for Next", GameState::InGame, false, false, 1, true},
        {GameState::InGame, "goto ingame", GameState::InGame, false, false, 0, false},
        {GameState::MainMenu, "Goto InGame ", GameState::MainMenu, false, false, 0, false},
        {GameState::InGame, "", GameState::InGame, false, false, 0, false},
    };
    for (const Case& c : cases) {
        // Progress left by an earlier row would make the HasKey check true for the rows that store
        // none.
        Store.DeleteAll();
        FlowTestScene game(Store);
        game.GameStateMgr->CurGameState = c.From;
        const UIFlowMessage message{c.Message};
        // Handed over directly, without the graph, so "Prepare for Next" is seen alone: the index
        // goes to 1, and the follow-on "Goto InGame" that would start the level is not sent.
        game.GameStateMgr->OnMessage(&message);
        EXPECT_EQ(game.GameStateMgr->GetGameState(), c.To) << c.Message;
        EXPECT_EQ(game.LevelText->Text == "1", c.LevelStarts) << c.Message;
        EXPECT_EQ(game.EventNames(ProgressionStatus::Start).size(), c.StartEvent ? 1u : 0u)
            << c.Message;
        EXPECT_EQ(game.LevelsMgr->GetCurLevelIdx(), c.LevelIdxAfter) << c.Message;
        EXPECT_EQ(Store.HasKey("pp_levels_cleared"), c.ProgressStored) << c.Message;
    }

    FlowTestScene game(Store);
    game.GameStateMgr->OnMessage(nullptr);
    EXPECT_EQ(game.GameStateMgr->GetGameState(), GameState::MainMenu);
}

TEST_F(GameStateManagerTest, GotoInGameTwiceStartsTheLevelOnceAndReportsTwice) {
    FlowTestScene game(Store);
    game.GoTo("Goto InGame");
    const std::vector<RingsGridCellManager*> cells = game.Cells();
    ASSERT_EQ(cells.size(), 10u); // 5 x 2
    // A mark that a second level start would overwrite with "1". The cells are compared as
    // pointers, so a rebuilt board would show as well.
    game.LevelText->Text = "untouched";
    game.GoTo("Goto InGame");
    EXPECT_EQ(game.LevelText->Text, "untouched");
    EXPECT_EQ(game.Cells(), cells);
    EXPECT_EQ(game.EventNames(ProgressionStatus::Start),
              (std::vector<std::string>{"Level_0001", "Level_0001"}));
}

TEST_F(GameStateManagerTest, MessagesAreHeardOnlyWhileTheComponentIsEnabled) {
    FlowTestScene game(Store);
    game.GameStateMgr->SetEnabled(false);
    game.GoTo("Goto InGame");
    EXPECT_EQ(game.GameStateMgr->GetGameState(), GameState::MainMenu);
    game.GameStateMgr->SetEnabled(true);
    // The graph already stands at this node; going there again still sends its message, and the
    // enabled component now hears it.
    game.GoTo("Goto InGame");
    EXPECT_EQ(game.GameStateMgr->GetGameState(), GameState::InGame);

    // GameStateMgr points at a destroyed object from here on, so the last check asks the graph
    // alone.
    game.World.DestroyImmediate(game.GameStateMgr->GetNode());
    game.GoTo("Goto LevelFailed"); // nobody is left listening; nothing breaks
    EXPECT_EQ(game.World.GetUIFlowGraph().GetCurrentNode(), "Goto LevelFailed");
}

TEST_F(GameStateManagerTest, LevelNamesHaveAtLeastFourDigits) {
    struct Case {
        int32_t LevelIdx;
        const char* Name;
    };
    // The number is the index plus one, padded with zeros to four digits: 122 gives 0123, while
    // 9999 gives 10000 uncut. The last row needs a wider type, because 2147483647 + 1 does not fit
    // in int32_t.
    for (const Case& c :
         std::vector<Case>{{0, "Level_0001"},
                           {8, "Level_0009"},
                           {122, "Level_0123"},
                           {9998, "Level_9999"},
                           {9999, "Level_10000"},
                           {std::numeric_limits<int32_t>::max(), "Level_2147483648"}}) {
        EXPECT_EQ(GameStateManager::GetLevelName(c.LevelIdx), c.Name);
    }

    // The events carry the current level's name.
    FlowTestScene game(Store);
    // Far past the scene's single level: the names follow the index, not the level files. It is
    // set before the move because the start event reads it then.
    game.LevelsMgr->CurLevelIdx = 122;
    game.GoTo("Goto InGame");
    game.GameStateMgr->GotoLevelFailed();
    EXPECT_EQ(game.EventNames(ProgressionStatus::Start), std::vector<std::string>{"Level_0123"});
    EXPECT_EQ(game.EventNames(ProgressionStatus::Fail), std::vector<std::string>{"Level_0123"});
}

TEST_F(GameStateManagerTest, StarsFollowTheMoveCountAgainstTheLevelsThresholds) {
    struct Case {
        int32_t Best;
        int32_t Steps;
        int32_t Stars;
    };
    // Up to the best count gives three stars, up to the two-star count two, and anything above
    // that one. The rows put the two-star count at 15 for a best of 10 and at 7 for 5. For 0 it is
    // 0, which leaves no room for two stars.
    const std::vector<Case> cases = {
        {10, 0, 3}, {10, 10, 3}, {10, 11, 2}, {10, 15, 2}, {10, 16, 1}, {5, 5, 3},
        {5, 6, 2},  {5, 7, 2},   {5, 8, 1},   {0, 0, 3},   {0, 1, 1},   {0, 40, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            GameStateManager::CalcStars(c.Steps, c.Best, LevelsManager::TwoStarStepCount(c.Best)),
            c.Stars)
            << "best " << c.Best << ", " << c.Steps << " moves";
    }
}

TEST_F(GameStateManagerTest, LevelCompleteRecordsTheWinAndShowsTheScreen) {
    FlowTestScene game(Store);
    game.GoTo("Goto InGame");
    // Each history entry counts as a move, so no ring has to be played. 11 lies above the best 10
    // and within the two-star limit of 15.
    for (int step = 0; step < 11; ++step) { // best 10: two stars
        game.RingsGridMgr->GetMoveHistory().BeginEntry();
    }
    game.GameStateMgr->GotoLevelComplete();

    EXPECT_EQ(game.EventNames(ProgressionStatus::Complete), std::vector<std::string>{"Level_0001"});
    EXPECT_EQ(game.GameStateMgr->LastLevelStars, 2);
    // The store is now one ahead of the loaded level, index 0, so a retry can replay this level
    // without undoing the win.
    EXPECT_EQ(Store.GetInt("pp_levels_cleared"), 1);
    EXPECT_EQ(game.LevelsMgr->GetCurLevelIdx(), 0); // the won level stays loaded
    EXPECT_EQ(game.World.GetUIFlowGraph().GetCurrentNode(), "Goto LevelComplete");
    EXPECT_TRUE(game.LevelCompleteScreen->IsActiveSelf());
    EXPECT_EQ(game.GameStateMgr->GetGameState(), GameState::LevelComplete);
    EXPECT_EQ(game.World.GetHaptics().GetPlayed(), std::vector<HapticKind>{HapticKind::Success});
    // The level-complete screen's stars were told: in this build they hide and
    // free the screen's buttons.
    EXPECT_EQ(game.LCStarsMgr->GetNode().IsActiveSelf(), Constants::EnableStarsSystem);
    if (Constants::EnableStarsSystem) {
        EXPECT_EQ(game.LCStarsMgr->StarsAchieved, 2);
    }
    EXPECT_TRUE(game.World.GetLog().Errors().empty());
}

TEST_F(GameStateManagerTest, LevelFailedReportsAndShowsTheScreenUntilTheGraphAnswers) {
    FlowTestScene game(Store);
    game.GoTo("Goto InGame");
    game.GameStateMgr->GotoLevelFailed();

    EXPECT_EQ(game.EventNames(ProgressionStatus::Fail), std::vector<std::string>{"Level_0001"});
    EXPECT_EQ(game.World.GetUIFlowGraph().GetCurrentNode(), "Goto LevelFailed");
    EXPECT_TRUE(game.LevelFailedScreen->IsActiveSelf());
    // The graph answers at once, so the board's outcome check stops calling.
    EXPECT_EQ(game.GameStateMgr->GetGameState(), GameState::LevelFailed);
    EXPECT_EQ(game.World.GetHaptics().GetPlayed(), std::vector<HapticKind>{HapticKind::Failure});
    // A loss must leave no trace in the store, not even a zero: the key itself is absent.
    EXPECT_FALSE(Store.HasKey("pp_levels_cleared"));

    // Retrying from the level-failed screen goes back through "Goto InGame".
    game.LevelText->Text = "";
    game.GoTo("Goto InGame");
    EXPECT_EQ(game.GameStateMgr->GetGameState(), GameState::InGame);
    EXPECT_EQ(game.LevelText->Text, "1");
}

TEST_F(GameStateManagerTest, NextLevelButtonLoadsAndStartsTheNextLevel) {
    FlowTestScene game(Store, {.LevelCount = 2});
    game.GoTo("Goto InGame");
    game.GameStateMgr->GotoLevelComplete();
    game.GameStateMgr->OnNextLevelButtonPressed();

    EXPECT_EQ(game.LevelsMgr->GetCurLevelIdx(), 1);
    EXPECT_EQ(game.GameStateMgr->GetGameState(), GameState::InGame);
    EXPECT_EQ(game.LevelText->Text, "2");
    EXPECT_EQ(game.EventNames(ProgressionStatus::Start),
              (std::vector<std::string>{"Level_0001", "Level_0002"}));
    // Both the win and "Prepare for Next" store progress, yet the pair counts as one cleared
    // level, not two.
    EXPECT_EQ(Store.GetInt("pp_levels_cleared"), 1);
}

TEST_F(GameStateManagerTest, RetryAfterAWinReplaysTheLevelWhileTheNextLaunchMovesOn) {
    {
        FlowTestScene game(Store, {.LevelCount = 3});
        game.GoTo("Goto InGame");
        game.GameStateMgr->GotoLevelComplete();
        game.LevelText->Text = "";
        game.GameStateMgr->OnLCRetryButtonPressed();
        EXPECT_EQ(game.GameStateMgr->GetGameState(), GameState::InGame);
        EXPECT_EQ(game.LevelsMgr->GetCurLevelIdx(), 0);
        EXPECT_EQ(game.LevelText->Text, "1");
        EXPECT_EQ(Store.GetInt("pp_levels_cleared"), 1);
    }
    FlowTestScene game(Store, {.LevelCount = 3});
    // The new launch takes its level from the stored 1, though the retry had stayed at index 0.
    EXPECT_EQ(game.LevelsMgr->GetCurLevelIdx(), 1);
}

TEST_F(GameStateManagerTest, InGameRetryRestartsAtOnceWithoutAStateChangeOrEvent) {
    FlowTestScene game(Store);
    game.GoTo("Goto InGame");
    // This Ref turns false once its cell is destroyed, which a plain pointer could not show.
    const Ref<RingsGridCellManager> oldCell = game.Cells().front();
    for (int step = 0; step < 4; ++step) {
        game.RingsGridMgr->GetMoveHistory().BeginEntry();
    }
    game.LevelText->Text = "";
    game.GameStateMgr->OnRetryButtonPressed();
    EXPECT_EQ(game.LevelText->Text, "1");
    EXPECT_FALSE(oldCell); // a fresh board
    EXPECT_EQ(game.Cells().size(), 10u);
    EXPECT_EQ(game.RingsGridMgr->GetCurStepCount(), 0);
    EXPECT_EQ(game.GameStateMgr->GetGameState(), GameState::InGame);
    // The single event is the start from "Goto InGame"; the retry bypasses that message and adds
    // none.
    EXPECT_EQ(game.World.GetAnalytics().GetEvents().size(), 1u);
}

TEST_F(GameStateManagerTest, AdvertisementsSilenceTheMusicAndFreezePlay) {
    FlowTestScene game(Store);
    // A volume other than full, set on both the setting and the source, so the last check can tell
    // the player's choice from a plain reset to 1.
    game.SettingsMgr->MusicVolume = 0.4f;
    game.Music->SetVolume(0.4f);
    game.GameStateMgr->PrepreForADs();
    EXPECT_EQ(game.Music->GetVolume(), 0.0f);
    EXPECT_EQ(game.World.GetClock().GetTimeScale(), 0.0f);
    game.GameStateMgr->PrepreForPostADs();
    EXPECT_EQ(game.World.GetClock().GetTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(game.Music->GetVolume(), 0.4f);
}

TEST_F(GameStateManagerTest, MissingWiringIsReportedWithoutLosingProgress) {
    {
        FlowTestScene game(Store);
        game.GoTo("Goto InGame");
        // Cleared after play has begun, so just the move to the level-complete screen fails.
        // Progress is stored all the same: a win is kept even when its screen cannot be shown.
        game.Hub->UIFlowGraph = nullptr;
        game.GameStateMgr->GotoLevelComplete();
        EXPECT_EQ(Store.GetInt("pp_levels_cleared"), 1);
        EXPECT_EQ(game.World.GetLog().Errors(),
                  std::vector<std::string>{"Missing UI flow graph for Goto LevelComplete"});
    }
    {
        FlowTestScene game(Store);
        game.GoTo("Goto InGame");
        // The stream cannot find the level and logs it, but the state still changes and analytics
        // still gets the failure.
        game.Events->LevelsMgr = nullptr;
        game.GameStateMgr->GotoLevelFailed();
        EXPECT_EQ(game.GameStateMgr->GetGameState(), GameState::LevelFailed);
        EXPECT_EQ(game.World.GetLog().Errors(),
                  std::vector<std::string>{"Missing LevelsManager for the level event lost"});
        EXPECT_EQ(game.EventNames(ProgressionStatus::Fail), std::vector<std::string>{"Level_0001"});
    }
    {
        FlowTestScene game(Store);
        // Without the hub the calls must log errors, not crash. Time still stops for the
        // advertisement, so the clock has to be reached some other way.
        game.GameStateMgr->RGOM = nullptr;
        game.GoTo("Goto InGame");
        game.GameStateMgr->GotoLevelComplete();
        game.GameStateMgr->PrepreForADs();
        EXPECT_EQ(game.World.GetClock().GetTimeScale(), 0.0f);
        EXPECT_FALSE(game.World.GetLog().Errors().empty());
    }
}

} // namespace
} // namespace tintrove
