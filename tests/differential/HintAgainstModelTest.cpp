// The hint and the board's chances, played through the real game and judged by
// the rules model: from random positions of the shipped levels, reached by
// swipes, the hand shows a move after which the shortest win is one move
// shorter; a board that can no longer be won says so, offers undo and reset,
// and shows no hand.
#include "../support/ShippedLevels.h"
#include "../support/SwipeDirection.h"
#include "board/RingsGridAnalysisManager.h"
#include "board/RingsGridManager.h"
#include "core/GameData.h"
#include "flow/InGameHintManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemorySettingsStore.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <string>

namespace tintrove {
namespace {

const std::string DataFolder = std::string(TINTROVE_SOURCE_DIR) + "/data";

struct Played {
    std::unique_ptr<MemorySettingsStore> Store = std::make_unique<MemorySettingsStore>();
    GameData Data;
    std::unique_ptr<HeadlessGame> Game;
};

Played Start(const std::string& name, const std::string& text) {
    Played played;
    played.Data = SingleLevelGameData(DataFolder, name, text);
    played.Game = std::make_unique<HeadlessGame>(*played.Store, played.Data, 60, 5);
    played.Game->GetDriver().SetBackgroundSlicesPerFrame(HeadlessGame::AnsweringSlicesPerFrame);
    played.Game->StartLevel();
    if (!played.Game->GetBoard()->GetIsLevelCompleted()) {
        played.Game->CloseRulesPopup();
        played.Game->RunSeconds(1.0f); // the popup shrinks away
    }
    return played;
}

// The shortest win's length from `board`, or -1 when the search does not
// decide within its bounds (the position is then skipped).
int32_t Optimum(const BoardModel& board) {
    SolveLimits limits;
    limits.MaxExpanded = 100'000;
    const SolveResult result = SolvePosition(board, limits);
    return result.Verdict == SolveVerdict::Solvable ? static_cast<int32_t>(result.Solution.size())
           : result.Verdict == SolveVerdict::Unsolvable ? -2
                                                        : -1;
}

TEST(HintAgainstModelTest, TheHintIsTheFirstMoveOfAShortestWinFromRandomPositions) {
    const ShippedLevelSet shipped = LoadShippedLevels();
    ASSERT_TRUE(shipped.Problems.empty()) << shipped.Problems.front();
    ASSERT_FALSE(shipped.Levels.empty());
    std::mt19937_64 random(14);
    int checked = 0;
    for (int round = 0; round < 24; ++round) {
        const ShippedLevel& level = shipped.Levels[random() % shipped.Levels.size()];
        SCOPED_TRACE(level.Name);
        Played played = Start(level.Name, level.Text);
        HeadlessGame& game = *played.Game;
        BoardModel model(level.Model);
        model.CollectFinishedStacks();
        std::string walk;
        for (int step = static_cast<int>(random() % 6); step > 0 && !model.IsEmpty(); --step) {
            const std::vector<ModelMove> moves = model.MovesThatRest();
            if (moves.empty()) {
                break;
            }
            const ModelMove move = moves[random() % moves.size()];
            walk += " " + MoveText(move);
            model.Play(move);
            game.Swipe(move.X, move.Y, testsupport::ScreenDirection(move.Direction));
            ASSERT_TRUE(game.RunUntilRest()) << walk;
        }
        if (model.IsEmpty()) {
            continue;
        }
        SCOPED_TRACE("after" + walk);
        const int32_t optimum = Optimum(model);
        if (optimum == -1) {
            continue;
        }
        InGameHintManager& hint = *game.GetRefs().Hint;
        ASSERT_TRUE(game.Tap(HeadlessGame::HintButton));
        ASSERT_TRUE(game.RunUntil([&hint] { return !hint.IsFinding(); }));
        const RingsGridAnalysisManager::Analysis* analysis = game.GetRefs().Analysis->GetAnalysis();
        ASSERT_NE(analysis, nullptr);
        if (optimum == -2) {
            EXPECT_EQ(analysis->Verdict, SolveVerdict::Unsolvable);
            EXPECT_FALSE(hint.GetShownMove());
            continue;
        }
        if (analysis->Verdict == SolveVerdict::Undecided) {
            continue; // beyond the game's own bounds: the hint said so
        }
        ASSERT_EQ(analysis->Verdict, SolveVerdict::Solvable);
        EXPECT_EQ(analysis->BestRemaining, optimum);
        const std::optional<ModelMove> shown = hint.GetShownMove();
        ASSERT_TRUE(shown);
        BoardModel after = model;
        ASSERT_EQ(after.Play(*shown), MoveOutcome::Rested) << MoveText(*shown);
        EXPECT_EQ(after.IsEmpty() ? 0 : Optimum(after), optimum - 1) << MoveText(*shown);
        // The hand's move, swiped, is the move the game makes.
        ASSERT_TRUE(game.PlayHint());
        ASSERT_TRUE(game.RunUntilRest());
        const auto& changes = game.GetBoard()->GetMoveHistory().GetGridChanges().back().Changes;
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes.front().FromXIdx, shown->X);
        EXPECT_EQ(changes.front().FromYIdx, shown->Y);
        ++checked;
    }
    std::cout << "hints checked against the rules model from " << checked << " positions\n";
    EXPECT_GE(checked, 12);
}

} // namespace
} // namespace tintrove
