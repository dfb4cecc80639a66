// The optimal search, with its bound, its state keys and its proofs of lost
// boards, as it runs best-first on one thread and on four, and as it goes on
// by deepening once its memory is full, against a plain breadth-first search
// of the rules model that knows none of them: from random reachable positions of the smaller shipped levels
// and of small random levels with merges and returns, both give the same
// verdict and the same shortest win.
#include "../solver/TestLevel.h"
#include "../support/BreadthFirstSearch.h"
#include "../support/ShippedLevels.h"
#include "solver/LostBoard.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <string>

namespace tintrove {
namespace {

using testsupport::BreadthFirstOptimum;

struct Tally {
    int Compared = 0;
    int Lost = 0;
    int ProvedLost = 0;
    int DeepeningProvedLost = 0;
};

// Plays `moves` from `board` and says whether they clear it.
bool Clears(BoardModel board, const std::vector<ModelMove>& moves) {
    for (const ModelMove& move : moves) {
        if (board.Play(move) != MoveOutcome::Rested) {
            return false;
        }
    }
    return board.IsEmpty();
}

// Walks at random from the level's start and compares the two searches at
// every position of the walk.
void CompareAlongWalks(const SolverLevel& level, std::mt19937_64& random, int walks, int longest,
                       size_t cap, Tally& tally) {
    for (int walk = 0; walk < walks; ++walk) {
        BoardModel board(level);
        board.CollectFinishedStacks();
        std::string played;
        for (int step = 0; step <= longest && !board.IsEmpty(); ++step) {
            SCOPED_TRACE("after" + played);
            const int optimum = BreadthFirstOptimum(board, cap);
            if (optimum == testsupport::TooManyStates) {
                break;
            }
            const SolveResult result = SolvePosition(board);
            // The search a memory cap falls back to, from the start.
            SolveLimits deepening;
            deepening.StartDeepening = true;
            deepening.MaxMoves = 40;
            const SolveResult deep = SolvePosition(board, deepening);
            // Batches of states opened on four threads.
            SolveLimits threads;
            threads.Threads = 4;
            const SolveResult batched = SolvePosition(board, threads);
            ++tally.Compared;
            if (optimum == testsupport::NoWin) {
                ++tally.Lost;
                tally.ProvedLost += IsProvedLost(board) ? 1 : 0;
                EXPECT_EQ(result.Verdict, SolveVerdict::Unsolvable) << result.Reason;
                EXPECT_NE(deep.Verdict, SolveVerdict::Solvable);
                EXPECT_EQ(batched.Verdict, SolveVerdict::Unsolvable) << batched.Reason;
                tally.DeepeningProvedLost += deep.Verdict == SolveVerdict::Unsolvable ? 1 : 0;
            } else {
                EXPECT_FALSE(IsProvedLost(board));
                ASSERT_EQ(result.Verdict, SolveVerdict::Solvable) << result.Reason;
                EXPECT_EQ(static_cast<int>(result.Solution.size()), optimum);
                EXPECT_TRUE(Clears(board, result.Solution));
                ASSERT_EQ(deep.Verdict, SolveVerdict::Solvable) << deep.Reason;
                EXPECT_EQ(static_cast<int>(deep.Solution.size()), optimum);
                EXPECT_TRUE(Clears(board, deep.Solution));
                ASSERT_EQ(batched.Verdict, SolveVerdict::Solvable) << batched.Reason;
                EXPECT_EQ(static_cast<int>(batched.Solution.size()), optimum);
                EXPECT_TRUE(Clears(board, batched.Solution));
            }
            const std::vector<ModelMove> moves = board.MovesThatRest();
            if (moves.empty()) {
                break;
            }
            const ModelMove move = moves[random() % moves.size()];
            played += " " + MoveText(move);
            board.Play(move);
        }
    }
}

TEST(SearchAgainstBreadthFirstTest, SmallerShippedLevelsFromRandomPositions) {
    const ShippedLevelSet shipped = LoadShippedLevels();
    ASSERT_TRUE(shipped.Problems.empty()) << shipped.Problems.front();
    std::mt19937_64 random(62);
    Tally tally;
    int levels = 0;
    for (const ShippedLevel& level : shipped.Levels) {
        if (level.Model.RingCount > 8) {
            continue;
        }
        SCOPED_TRACE(level.Name);
        ++levels;
        CompareAlongWalks(level.Model, random, 2, 6, 20'000, tally);
    }
    std::cout << tally.Compared << " positions of " << levels << " shipped levels compared, "
              << tally.Lost << " lost\n";
    EXPECT_GT(levels, 10);
    EXPECT_GT(tally.Compared, 100);
}

TEST(SearchAgainstBreadthFirstTest, RandomLevelsWithMergesAndReturns) {
    std::mt19937_64 random(14);
    Tally tally;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        std::string error;
        const std::optional<SolverLevel> level =
            SolverLevel::FromMetadata(testlevel::RandomLevel(seed, 3, 6, 1), error);
        ASSERT_TRUE(level) << error;
        SCOPED_TRACE("seed " + std::to_string(seed));
        CompareAlongWalks(*level, random, 2, 8, 20'000, tally);
    }
    std::cout << tally.Compared << " positions compared, " << tally.Lost << " lost, "
              << tally.ProvedLost << " of them proved lost without a search, "
              << tally.DeepeningProvedLost << " by deepening alone\n";
    EXPECT_GT(tally.Compared, 1000);
    // The comparison does reach boards that the quick proof takes.
    EXPECT_GT(tally.ProvedLost, 0);
}

} // namespace
} // namespace tintrove
