// The rules model against the real game: random move sequences on every
// shipped level and on random levels, played by the model and by the headless
// game scene (waiting for rest after each move), must leave the same stacks,
// the same destinations and the same win; and the solver's shortest win,
// played through the game, wins in exactly that many steps.
#include "../solver/TestLevel.h"
#include "../support/ShippedLevels.h"
#include "../support/SwipeDirection.h"
#include "board/RingsGridCellManager.h"
#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "core/LevelText.h"
#include "core/LevelsManager.h"
#include "destinations/AllDestinationsManager.h"
#include "destinations/DestinationManager.h"
#include "frontends/headless/HeadlessGame.h"
#include "hub/RefGOManager.h"
#include "platform/storage/MemorySettingsStore.h"
#include "rings/RingManager.h"
#include "solver/BoardModel.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace tintrove {
namespace {

const std::string DataFolder = std::string(TINTROVE_SOURCE_DIR) + "/data";

// Both sides as text: one "x,y:colours" entry per occupied cell, then each
// destination's collected colours, then whether the level is won.
std::string Describe(const SolverLevel& level, const BoardModel& board) {
    std::string text;
    for (int32_t cell = 0; cell < level.CellCount(); ++cell) {
        const BoardModel::Cell& stack = board.GetCell(cell);
        if (stack.Count == 0) {
            continue;
        }
        text += std::to_string(level.CellX(cell)) + "," + std::to_string(level.CellY(cell)) + ":";
        for (int i = 0; i < stack.Count; ++i) {
            text += " " + std::to_string(level.PackedColor(stack.Rings[static_cast<size_t>(i)]));
        }
        text += "\n";
    }
    for (size_t d = 0; d < level.Destinations.size(); ++d) {
        text +=
            "destination " + std::to_string(level.PackedColor(level.Destinations[d].Color)) + ":";
        for (const uint8_t ring : board.GetCollectedRings()[d]) {
            text += " " + std::to_string(level.PackedColor(ring));
        }
        text += "\n";
    }
    return text + (board.IsEmpty() ? "won\n" : "playing\n");
}

std::string Describe(HeadlessGame& game) {
    const RingsGridManager* grid = game.GetBoard();
    std::string text;
    for (int32_t x = 0; x < grid->GetGridXSize(); ++x) {
        for (int32_t y = 0; y < grid->GetGridYSize(); ++y) {
            const RingsGridCellManager* cell = grid->GetGridCell(x, y);
            if (cell == nullptr || cell->RingMgrsInCell.empty()) {
                continue;
            }
            text += std::to_string(x) + "," + std::to_string(y) + ":";
            for (const Ref<RingManager>& ring : cell->RingMgrsInCell) {
                text += " " + std::to_string(ring->Type);
            }
            text += "\n";
        }
    }
    for (const auto& [color, destination] : game.GetRefs().Hub->AllDestinationsMgr->Destinations) {
        text += "destination " + std::to_string(color) + ":";
        if (const auto* rings = destination->GetCollectedRings()) {
            for (const Ref<RingManager>& ring : *rings) {
                text += " " + std::to_string(ring->Type);
            }
        }
        text += "\n";
    }
    return text + (grid->GetIsLevelCompleted() ? "won\n" : "playing\n");
}

// The board has rested through whole frames, so every collapse the last move
// set off has run and the outcome check has seen the result.
void Settle(HeadlessGame& game) {
    int restingFrames = 0;
    ASSERT_TRUE(game.RunUntil([&] {
        restingFrames = game.IsBoardAtRest() ? restingFrames + 1 : 0;
        return restingFrames >= 3;
    }));
}

struct Played {
    std::unique_ptr<MemorySettingsStore> Store;
    GameData Data;
    std::unique_ptr<HeadlessGame> Game;
};

Played StartGame(const std::string& name, const std::string& text, uint64_t seed) {
    Played played;
    played.Store = std::make_unique<MemorySettingsStore>();
    played.Data = SingleLevelGameData(DataFolder, name, text);
    played.Game = std::make_unique<HeadlessGame>(*played.Store, played.Data, 60, seed);
    played.Game->StartLevel();
    // Early levels with rules open their popup at the start; the player closes
    // it, unless the level was won as it started (the level end then runs on).
    if (!played.Game->GetBoard()->GetIsLevelCompleted()) {
        played.Game->CloseRulesPopup();
    }
    return played;
}

// Plays `moves` random moves (mostly legal ones, now and then a refused one)
// on both sides and compares them after every move.
void PlayRandomMoves(const std::string& name, const LevelMetadata& metadata,
                     const std::string& text, uint64_t seed, int moves) {
    std::string error;
    const std::optional<SolverLevel> level = SolverLevel::FromMetadata(metadata, error);
    ASSERT_TRUE(level) << error;
    Played played = StartGame(name, text, seed);
    HeadlessGame& game = *played.Game;
    BoardModel board(*level);
    board.RecordCollectedRings(true);
    board.CollectFinishedStacks();
    if (game.GetBoard()->GetIsLevelCompleted()) {
        // Won as it started: the level end already takes the rings out of the
        // destinations, so only the win itself is compared.
        EXPECT_TRUE(board.IsEmpty()) << "the game won at the start, the model did not";
        return;
    }
    Settle(game);
    ASSERT_EQ(Describe(game), Describe(*level, board)) << "at the start";

    // With the move limit built in, random play would lose the level; stay
    // below the limit so the board is still in play.
    if (Constants::EnableStepsRestriction) {
        moves = std::min(moves, game.GetRefs().Hub->LevelsMgr->GetCurStepsRestriction() - 1);
    }
    std::mt19937_64 random(seed);
    std::string history;
    for (int step = 0; step < moves && !board.IsEmpty(); ++step) {
        std::vector<ModelMove> legal;
        std::vector<ModelMove> refused;
        for (int32_t cell = 0; cell < level->CellCount(); ++cell) {
            for (uint8_t d = 0; d < 4; ++d) {
                const ModelMove move{level->CellX(cell), level->CellY(cell),
                                     static_cast<ModelDirection>(d)};
                if (!board.IsLegal(move)) {
                    (board.GetCell(cell).Count > 0 ? refused : legal).push_back(move);
                    if (board.GetCell(cell).Count == 0) {
                        legal.pop_back();
                    }
                    continue;
                }
                BoardModel trial = board;
                if (trial.Play(move) == MoveOutcome::Rested) {
                    legal.push_back(move);
                }
            }
        }
        const bool refuse = !refused.empty() && (legal.empty() || random() % 8 == 0);
        if (!refuse && legal.empty()) {
            break;
        }
        const std::vector<ModelMove>& from = refuse ? refused : legal;
        const ModelMove move = from[random() % from.size()];
        history += " " + MoveText(move);
        EXPECT_EQ(board.Play(move), refuse ? MoveOutcome::Illegal : MoveOutcome::Rested);
        game.Swipe(move.X, move.Y, testsupport::ScreenDirection(move.Direction));
        Settle(game);
        ASSERT_EQ(Describe(game), Describe(*level, board)) << "after" << history;
    }
}

TEST(ModelAgainstGameTest, RandomMovesOnEveryShippedLevelAgree) {
    const ShippedLevelSet shipped = LoadShippedLevels();
    ASSERT_TRUE(shipped.Problems.empty()) << shipped.Problems.front();
    uint64_t seed = 1;
    for (const ShippedLevel& level : shipped.Levels) {
        SCOPED_TRACE(level.Name);
        PlayRandomMoves(level.Name, level.Metadata, level.Text, seed++, 12);
    }
}

TEST(ModelAgainstGameTest, RandomMovesOnRandomLevelsAgree) {
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const LevelMetadata level = testlevel::RandomLevel(seed, 4, 12, 1);
        const std::string text =
            WriteLevelText(level.GridXSize, level.GridYSize, level.StartGridData, level.EndGridData,
                           1, level.MixingRules);
        PlayRandomMoves("random.txt", level, text, seed, 24);
    }
}

TEST(ModelAgainstGameTest, TheSolversWinsWinInTheGameInExactlyThatManySteps) {
    const ShippedLevelSet shipped = LoadShippedLevels();
    ASSERT_TRUE(shipped.Problems.empty()) << shipped.Problems.front();
    for (const ShippedLevel& level : shipped.Levels) {
        SCOPED_TRACE(level.Name);
        const SolveResult result = SolveLevel(level.Model);
        ASSERT_EQ(result.Verdict, SolveVerdict::Solvable) << result.Reason;
        Played played = StartGame(level.Name, level.Text, 7);
        HeadlessGame& game = *played.Game;
        for (const ModelMove& move : result.Solution) {
            Settle(game);
            EXPECT_FALSE(game.GetBoard()->GetIsLevelCompleted()) << "won early";
            game.Swipe(move.X, move.Y, testsupport::ScreenDirection(move.Direction));
        }
        Settle(game);
        EXPECT_TRUE(game.GetBoard()->GetIsLevelCompleted());
        EXPECT_EQ(game.GetBoard()->GetCurStepCount(), static_cast<int32_t>(result.Solution.size()));
    }
}

} // namespace
} // namespace tintrove
